// Runs the benchmarks, then sets every plug-in down before the process
// ends (static destruction would come too late for their GL contexts).
#include "EffectBench.hpp"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Orvyn::Bench::shutDownEffects();
    benchmark::Shutdown();
    return 0;
}
