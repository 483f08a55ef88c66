// Benchmarks of effects rendering 1920 x 1080 frames through the reference
// host, as a compositing host would send them: RENDER, or SMART_PRE_RENDER
// and SMART_RENDER for smart plug-ins.
//
// Each case reports the time per iteration in milliseconds (real time: the
// GL work runs on the rasteriser's threads) and two counters, ms_per_frame
// and Mpx_per_s. A plug-in is set up once per process and shared by all its
// cases; each case sets its parameters afresh, renders one frame outside
// the measurement (contexts and shaders are made on the first render) and
// then measures whole frames. A plug-in that is not built, that fails to set
// up, that does not take the case's depth or fails a render makes the case
// report an error with the reason; the other cases still run.
//
// An effect adds its cases in a few lines, in a file of its own in bench/:
//
//   QX_BENCH_EFFECT(Glow_8bit, QX_PLUGIN_DIR, "QX Glow", 8,
//                   [](Orvyn::Host::ParamModel &params) { params.setFloatSlider(1, 40.0); });
#pragma once

#include "host/ParamModel.hpp"
#include "host/World.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace Orvyn::Bench {

inline constexpr int kFrameWidth = 1920;
inline constexpr int kFrameHeight = 1080;

// The sizes of the sweep that shows how a frame's cost grows with its
// pixels: 720p, 1080p and 2160p.
struct FrameSize {
    int width;
    int height;
};
inline constexpr FrameSize kSweepSizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}};

struct EffectCase {
    std::string name;               // the benchmark's name
    std::filesystem::path folder;   // where the plug-in is
    std::string plugin;             // display or match name
    int depthBits = 8;              // 8, 16 or 32
    // Sets the parameters (after parameter set-up, before the first frame).
    std::function<void(Host::ParamModel &)> configure;
    int width = kFrameWidth;
    int height = kFrameHeight;
};

// Registers the case with Google Benchmark; returns true, so that it can
// initialise a static.
bool registerEffectCase(EffectCase effectCase);
bool registerEffectCase(std::string name, std::filesystem::path folder, std::string plugin, int depthBits,
                        std::function<void(Host::ParamModel &)> configure = {});

// The case at every other size of kSweepSizes, 8-bit, named
// "<name>_<width>x<height>" (the 1080p case is registered on its own).
bool registerSizeSweep(const std::string &name, const std::filesystem::path &folder, const std::string &plugin,
                       std::function<void(Host::ParamModel &)> configure = {});

// Writes the 8-bit 1080p frame as plain RGBA bytes, row after row, for the
// CPU references that scripts/bench times on the same pixels.
void writeFrameAsRgba(const std::filesystem::path &path);

// The frame every case of that pixel format renders (colour gradients, an
// alpha ramp over the right half), for work measured beside the effects on
// the same pixels.
const Host::World &benchmarkFrame(PF_PixelFormat format);

// Global set-down of every plug-in the cases set up. Call once, after the
// benchmarks ran.
void shutDownEffects();

} // namespace Orvyn::Bench

#define QX_BENCH_CONCAT_(a, b) a##b
#define QX_BENCH_CONCAT(a, b) QX_BENCH_CONCAT_(a, b)
// QX_BENCH_EFFECT(name, folder, plugin, depthBits[, configure])
#define QX_BENCH_EFFECT(name, ...)                                                                      \
    [[maybe_unused]] static const bool QX_BENCH_CONCAT(qxBenchRegistered_, name) =                     \
        ::Orvyn::Bench::registerEffectCase(#name, __VA_ARGS__)
