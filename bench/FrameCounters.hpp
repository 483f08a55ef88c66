// The two figures every frame benchmark reports beside Google Benchmark's
// own time: ms_per_frame (wall-clock milliseconds per frame, since the GL
// work runs on the rasteriser's threads) and Mpx_per_s (megapixels per
// second).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace Orvyn::Bench {

// Measures the wall-clock time of a benchmark's loop: start it just before
// the loop, report after it.
class FrameClock {
public:
    FrameClock() : start_(std::chrono::steady_clock::now()) {}

    void report(benchmark::State &state, int width, int height) const
    {
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        const double frames = static_cast<double>(state.iterations());
        state.counters["ms_per_frame"] = benchmark::Counter(milliseconds, benchmark::Counter::kAvgIterations);
        state.counters["Mpx_per_s"] = benchmark::Counter(frames * width * height / 1e6, benchmark::Counter::kIsRate);
    }

private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace Orvyn::Bench
