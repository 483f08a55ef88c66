/*
 * Turns each registered case into a Google Benchmark run of one plug-in. Registration only stores
 * the case in a closure. When the benchmark runs, the plug-in is fetched from a shared map, its
 * depth checked, its parameters set and one frame rendered untimed, before the loop repeats that
 * render under a clock. Plug-ins and input frames live in static maps that fill on first use, so
 * cases share them. Clearing the plug-in map belongs after the last run, because runs hold
 * references into it.
 */
#include "EffectBench.hpp"

#include "FrameCounters.hpp"
#include "host/Host.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace Orvyn::Bench {

namespace {

// Plug-ins print diagnostics (a banner for each GL context they make) on
// standard output; while they run outside the measurement these go to
// standard error, out of the benchmark's table.
class PluginOutputToStderr {
public:
    PluginOutputToStderr()
    {
        // Text already buffered belongs to the benchmark's table, so it is flushed before the
        // descriptor changes under it.
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        // If dup fails, saved_ stays negative and the output is left where it was; the destructor
        // then has nothing to restore.
        if (saved_ >= 0)
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~PluginOutputToStderr()
    {
        // Whatever the plug-in left in the buffer must go out while the descriptor still points to
        // standard error.
        std::fflush(stdout);
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    PluginOutputToStderr(const PluginOutputToStderr &) = delete;
    PluginOutputToStderr &operator=(const PluginOutputToStderr &) = delete;

private:
    int saved_ = -1;
};

// One plug-in, set up once for every case that uses it, or why it cannot be.
struct SharedEffect {
    // Null once set-up has failed; error then holds the reason.
    std::unique_ptr<Host::Effect> effect;
    std::string error;
};

std::map<std::string, std::unique_ptr<SharedEffect>> &sharedEffects()
{
    static std::map<std::string, std::unique_ptr<SharedEffect>> effects;
    return effects;
}

// Returns the same entry for the same folder and name, setting the plug-in up on the first request
// only.
SharedEffect &sharedEffect(const std::filesystem::path &folder, const std::string &plugin)
{
    // The newline keeps folder and name apart in the key: without it "a" with "bc" and "ab" with
    // "c" would share an entry.
    std::unique_ptr<SharedEffect> &slot = sharedEffects()[folder.string() + '\n' + plugin];
    if (slot)
        return *slot;
    // The slot is filled before the attempt, so a failure is remembered too and later cases report
    // it without trying again.
    slot = std::make_unique<SharedEffect>();
    try {
        const Host::PluginCatalog catalog = Host::PluginCatalog::scan(folder);
        slot->effect = std::make_unique<Host::Effect>(catalog.require(plugin));
        // Covers global set-up only. If the check below throws, standard output is restored before
        // the handler runs.
        PluginOutputToStderr quiet;
        const Host::CommandRecord setup = slot->effect->globalSetup();
        if (setup.returnCode != PF_Err_NONE)
            throw Host::HostError("\"" + plugin + "\" failed global set-up with error " +
                                  std::to_string(setup.returnCode));
    } catch (const std::exception &error) {
        slot->error = error.what();
        slot->effect.reset();
    }
    return *slot;
}

// The world format of a depth, or why the plug-in does not take it: the
// host hands 16-bit worlds only to deep-colour plug-ins and float worlds
// only to float-aware smart ones.
PF_PixelFormat formatFor(const Host::PiPLInfo &pipl, int depthBits, std::string &refusal)
{
    // A refusal is written only when the depth is rejected, so the caller passes an empty string
    // and tests it afterwards. The format returned beside a refusal is not to be used.
    const bool smart = (pipl.outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
    if (depthBits == 16 && (pipl.outFlags & PF_OutFlag_DEEP_COLOR_AWARE) == 0)
        refusal = "\"" + pipl.name + "\" does not render at 16 bits per channel";
    else if (depthBits == 32 && !(smart && (pipl.outFlags2 & PF_OutFlag2_FLOAT_COLOR_AWARE) != 0))
        refusal = "\"" + pipl.name + "\" does not render at 32 bits per channel";
    else if (depthBits != 8 && depthBits != 16 && depthBits != 32)
        refusal = "no depth of " + std::to_string(depthBits) + " bits";
    return depthBits == 32 ? PF_PixelFormat_ARGB128 : depthBits == 16 ? PF_PixelFormat_ARGB64 : PF_PixelFormat_ARGB32;
}

// A frame with colour gradients and an alpha ramp, the same for every case
// of one depth and size.
Host::World &inputFrame(PF_PixelFormat format, int width = kFrameWidth, int height = kFrameHeight)
{
    // Keyed by format and size, so a frame is painted once and kept until the process ends.
    static std::map<std::tuple<PF_PixelFormat, int, int>, std::unique_ptr<Host::World>> frames;
    std::unique_ptr<Host::World> &frame = frames[{format, width, height}];
    if (!frame) {
        frame = std::make_unique<Host::World>(width, height, format);
        // The value of a full channel: 255 at 8 bits, 32768 at 16 bits and 1.0 in float.
        const float full = format == PF_PixelFormat_ARGB32 ? 255.0f : format == PF_PixelFormat_ARGB64 ? 32768.0f : 1.0f;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Dividing by the size less one lets the last column and row reach exactly 1; it
                // needs a width and height of at least 2.
                const float u = float(x) / (width - 1);
                const float v = float(y) / (height - 1);
                // The left half is opaque. The right half falls from 1 in the top row to 0.25 in
                // the bottom row, which is 63.75 at 8 bits and is stored as 64.
                const float alpha = x < width / 2 ? 1.0f : 1.0f - v * 0.75f;
                const auto level = [&](float value) {
                    return format == PF_PixelFormat_ARGB128 ? value * full : float(int(value * full + 0.5f));
                };
                frame->setPixel(x, y, Host::PixelValue{level(alpha), level(u), level(v), level(1.0f - u * v)});
            }
        }
    }
    return *frame;
}

// Sends one frame through the plug-in and returns whether it worked. A smart plug-in whose
// pre-render fails is not asked to render, so the code reported is the pre-render's. The failure
// text is left alone on success.
bool renderOnce(Host::Effect &effect, Host::World &input, Host::World &output, std::string &failure)
{
    const bool smart = (effect.pipl().outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
    Host::CommandRecord record;
    if (smart) {
        record = effect.smartPreRender(input);
        if (record.returnCode == PF_Err_NONE)
            record = effect.smartRender(input, output);
    } else {
        record = effect.render(input, output);
    }
    if (record.returnCode != PF_Err_NONE)
        failure = "\"" + effect.pipl().name + "\" failed the render with error " + std::to_string(record.returnCode);
    return record.returnCode == PF_Err_NONE;
}

// Google Benchmark may call this several times for one case while it settles the iteration count,
// so parameter set-up and the untimed frame are repeated on each call.
void runEffectCase(benchmark::State &state, const EffectCase &effectCase)
{
    SharedEffect &shared = sharedEffect(effectCase.folder, effectCase.plugin);
    std::string failure = shared.error;
    PF_PixelFormat format = PF_PixelFormat_ARGB32;
    std::unique_ptr<Host::World> output;
    if (shared.effect) {
        Host::Effect &effect = *shared.effect;
        format = formatFor(effect.pipl(), effectCase.depthBits, failure);
        if (failure.empty()) {
            // Ends with this block, so neither the error report nor the measured loop runs with
            // the output redirected.
            PluginOutputToStderr quiet;
            try {
                const Host::CommandRecord params = effect.paramsSetup();
                if (params.returnCode != PF_Err_NONE)
                    failure = "\"" + effectCase.plugin + "\" failed parameter set-up with error " +
                              std::to_string(params.returnCode);
                else if (effectCase.configure)
                    effectCase.configure(effect.params());
                output = std::make_unique<Host::World>(effectCase.width, effectCase.height, format);
                if (failure.empty()) // contexts, shaders, first use
                    renderOnce(effect, inputFrame(format, effectCase.width, effectCase.height), *output, failure);
            } catch (const std::exception &error) {
                failure = error.what();
            }
        }
    }
    // Returning here also keeps the code below from dereferencing an effect that could not be set
    // up.
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }

    Host::Effect &effect = *shared.effect;
    Host::World &input = inputFrame(format, effectCase.width, effectCase.height);
    // Started after the input and output frames exist, so their creation is not counted.
    const FrameClock clock;
    for (auto _ : state) {
        // A failed render ends the case without reporting counters, since the frames done so far
        // are no valid measurement.
        if (!renderOnce(effect, input, *output, failure)) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    clock.report(state, effectCase.width, effectCase.height);
}

} // namespace

const Host::World &benchmarkFrame(PF_PixelFormat format)
{
    return inputFrame(format);
}

void writeFrameAsRgba(const std::filesystem::path &path)
{
    const Host::World &frame = benchmarkFrame(PF_PixelFormat_ARGB32);
    std::vector<unsigned char> rgba;
    // The cast comes first so that the product is computed in std::size_t. The default frame takes
    // 1920 x 1080 x 4 = 8,294,400 bytes.
    rgba.reserve(static_cast<std::size_t>(frame.width()) * frame.height() * 4);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Host::PixelValue p = frame.pixel(x, y);
            // The 8-bit frame holds whole numbers from 0 to 255, so the cast loses nothing. Alpha
            // moves from first to last place.
            for (float c : {p.red, p.green, p.blue, p.alpha})
                rgba.push_back(static_cast<unsigned char>(c));
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    // A stream that failed to open also fails this test, so one check covers opening and writing.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

bool registerEffectCase(EffectCase effectCase)
{
    // Copied because the closure below takes the case over by move, and the name is still needed
    // in the same call.
    const std::string name = effectCase.name;
    benchmark::RegisterBenchmark(name.c_str(),
                                 [effectCase = std::move(effectCase)](benchmark::State &state) {
                                     runEffectCase(state, effectCase);
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}

// Leaves width and height at their defaults, so these cases render 1920 x 1080.
bool registerEffectCase(std::string name, std::filesystem::path folder, std::string plugin, int depthBits,
                        std::function<void(Host::ParamModel &)> configure)
{
    return registerEffectCase(
        EffectCase{std::move(name), std::move(folder), std::move(plugin), depthBits, std::move(configure)});
}

bool registerSizeSweep(const std::string &name, const std::filesystem::path &folder, const std::string &plugin,
                       std::function<void(Host::ParamModel &)> configure)
{
    for (const FrameSize &size : kSweepSizes) {
        if (size.width == kFrameWidth && size.height == kFrameHeight)
            continue; // the case of that name measures it
        // "Gamma_8bit" gives "Gamma_8bit_1280x720" and "Gamma_8bit_3840x2160". The configure
        // function is copied, not moved, because the next size needs it again.
        registerEffectCase(EffectCase{name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height),
                                      folder, plugin, 8, configure, size.width, size.height});
    }
    return true;
}

void shutDownEffects()
{
    // Declared first so that it outlives the clearing and catches what plug-ins print during
    // set-down.
    PluginOutputToStderr quiet;
    sharedEffects().clear(); // each Effect sends its plug-in's global set-down
}

} // namespace Orvyn::Bench
