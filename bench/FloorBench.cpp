// The floor: a frame through the least GL work possible, measured in the
// same run as the effects: at 1920 x 1080, and across the size sweep.
#include "EffectBench.hpp"
#include "FrameCounters.hpp"
#include "GlFloor.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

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

void runFloor(benchmark::State &state, int width, int height)
{
    Host::World input(width, height, PF_PixelFormat_ARGB32);
    Host::World output(width, height, PF_PixelFormat_ARGB32);
    fillFrame(input);
    std::unique_ptr<GlFloor> floor;
    try {
        floor = std::make_unique<GlFloor>(width, height);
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
    clock.report(state, width, height);
}

bool registerFloors()
{
    for (const FrameSize &size : kSweepSizes) {
        const bool main = size.width == kFrameWidth && size.height == kFrameHeight;
        const std::string name =
            main ? "Floor_8bit" : "Floor_8bit_" + std::to_string(size.width) + "x" + std::to_string(size.height);
        benchmark::RegisterBenchmark(name.c_str(), [size](benchmark::State &state) {
            runFloor(state, size.width, size.height);
        })->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}

[[maybe_unused]] const bool registered = registerFloors();

} // namespace
} // namespace Orvyn::Bench
