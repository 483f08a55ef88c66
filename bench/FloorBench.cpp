// The floor: a 1920 x 1080 frame through the least GL work possible,
// measured in the same run as the effects.
#include "EffectBench.hpp"
#include "FrameCounters.hpp"
#include "GlFloor.hpp"

#include <benchmark/benchmark.h>

#include <cstring>

namespace Orvyn::Bench {
namespace {

void fillFrame(Host::World &frame)
{
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, Host::PixelValue{255.0f, float(x % 256), float(y % 256), float((x + y) % 256)});
}

// The floor must have done its work: a frame that did not come back as it
// went in would measure nothing.
bool sameFrame(const Host::World &a, const Host::World &b)
{
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), a.pixelBytes() * static_cast<std::size_t>(a.width())) != 0)
            return false;
    return true;
}

void Floor_8bit(benchmark::State &state)
{
    Host::World input(kFrameWidth, kFrameHeight, PF_PixelFormat_ARGB32);
    Host::World output(kFrameWidth, kFrameHeight, PF_PixelFormat_ARGB32);
    fillFrame(input);
    std::unique_ptr<GlFloor> floor;
    try {
        floor = std::make_unique<GlFloor>(kFrameWidth, kFrameHeight);
        floor->makeCurrent();
        floor->frame(input, output);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    if (!sameFrame(input, output)) {
        state.SkipWithError("the floor's frame did not come back as it went in");
        return;
    }
    const FrameClock clock;
    for (auto _ : state)
        floor->frame(input, output);
    clock.report(state, kFrameWidth, kFrameHeight);
}

BENCHMARK(Floor_8bit)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvyn::Bench
