// Runs the benchmarks, then sets every plug-in down before the process
// ends (static destruction would come too late for their GL contexts).
// With --write-frame FILE it writes the benchmark frame instead.
#include "EffectBench.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char **argv)
{
    // --write-frame FILE: only writes the 8-bit frame the effects render, as
    // RGBA bytes, for the CPU references of scripts/bench.
    if (argc == 3 && std::string_view(argv[1]) == "--write-frame") {
        try {
            Orvyn::Bench::writeFrameAsRgba(argv[2]);
            return 0;
        } catch (const std::exception &error) {
            std::fprintf(stderr, "qx_bench: %s\n", error.what());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Orvyn::Bench::shutDownEffects();
    benchmark::Shutdown();
    return 0;
}
