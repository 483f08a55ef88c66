#include "PassThroughSupport.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace Orvyn::Testing {

using Host::CommandRecord;
using Host::Effect;
using Host::PixelValue;
using Host::World;

const char *matchName(Variant variant)
{
    switch (variant) {
    case Variant::Plain:
        return "QX_Pass_Through";
    case Variant::Deep:
        return "QX_Pass_Through_Deep";
    case Variant::Smart:
        return "QX_Pass_Through_Smart";
    case Variant::Depth:
        return "QX_Pass_Through_Depth";
    }
    return "";
}

std::string describe(PF_PixelFormat format)
{
    return Host::formatName(format);
}

std::unique_ptr<Effect> setUpPassThrough(Variant variant)
{
    auto effect = std::make_unique<Effect>(Host::PluginCatalog::scan(QX_TEST_PLUGIN_DIR).require(matchName(variant)));
    const CommandRecord setup = effect->globalSetup();
    EXPECT_EQ(setup.returnCode, PF_Err_NONE) << Host::describe(setup);
    const CommandRecord params = effect->paramsSetup();
    EXPECT_EQ(params.returnCode, PF_Err_NONE) << Host::describe(params);
    return effect;
}

CommandRecord renderThrough(Effect &effect, World &input, World &output)
{
    if ((effect.pipl().outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) == 0)
        return effect.render(input, output);
    const CommandRecord pre = effect.smartPreRender(input);
    if (pre.returnCode != PF_Err_NONE)
        return pre;
    return effect.smartRender(input, output);
}

namespace {

PassThroughProbe send(Effect &effect, PassThroughProbe probe)
{
    const CommandRecord record = effect.send(QX_PASS_THROUGH_PROBE_CMD, &probe);
    EXPECT_EQ(record.returnCode, PF_Err_NONE) << Host::describe(record);
    return probe;
}

} // namespace

PassThroughProbe report(Effect &effect)
{
    PassThroughProbe probe{};
    probe.request = kPassThroughReport;
    return send(effect, probe);
}

void failNextPass(Effect &effect)
{
    PassThroughProbe probe{};
    probe.request = kPassThroughFailNextPass;
    send(effect, probe);
}

void captureNextInput(Effect &effect, std::vector<float> &texels)
{
    PassThroughProbe probe{};
    probe.request = kPassThroughCaptureInput;
    probe.capture = texels.data();
    probe.captureFloats = texels.size();
    send(effect, probe);
}

void fillTestImage(World &world, unsigned seed)
{
    std::mt19937 random(seed);
    const PF_PixelFormat format = world.format();
    const double full = format == PF_PixelFormat_ARGB32 ? 255.0 : format == PF_PixelFormat_ARGB64 ? 32768.0 : 1.0;
    const bool floating = format == PF_PixelFormat_ARGB128;
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    // Host values: whole numbers for 8 and 16 bits.
    auto channel = [&](double lo, double hi) {
        const double v = uniform(lo, hi) * full;
        return static_cast<float>(floating ? v : std::round(v));
    };
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            PixelValue p;
            switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
                p.alpha = 0.0f; // colour that must not survive
                break;
            case 1:
            case 2:
                p.alpha = static_cast<float>(full);
                break;
            default:
                p.alpha = channel(0.0, floating ? 1.3 : 1.0);
                break;
            }
            p.red = channel(floating ? -0.25 : 0.0, floating ? 2.0 : 1.0);
            p.green = channel(floating ? -0.25 : 0.0, floating ? 2.0 : 1.0);
            p.blue = channel(floating ? -0.25 : 0.0, floating ? 2.0 : 1.0);
            world.setPixel(x, y, p);
        }
    }
    // Fixed points: transparent with colour at the top left, opaque white
    // next to it, opaque black at the bottom right.
    if (world.width() > 0 && world.height() > 0) {
        const auto f = static_cast<float>(full);
        world.setPixel(0, 0, PixelValue{0.0f, f, f / 2, f / 4});
        world.setPixel(std::min(1, world.width() - 1), 0, PixelValue{f, f, f, f});
        world.setPixel(world.width() - 1, world.height() - 1, PixelValue{f, 0.0f, 0.0f, 0.0f});
    }
}

namespace {

constexpr double kMultiplier16bit = 65535.0 / 32768.0;

double hostScale(PF_PixelFormat format)
{
    return format == PF_PixelFormat_ARGB32 ? 255.0 : format == PF_PixelFormat_ARGB64 ? 32768.0 : 1.0;
}

// A value in 0..1 stored in an 8-bit buffer.
long unorm8(double v)
{
    return std::lround(std::clamp(v, 0.0, 1.0) * 255.0);
}

} // namespace

PixelValue expectedPixel(const PixelValue &in, PF_PixelFormat format)
{
    // Straight colour as the pass sees it (16-bit channels / 32768).
    const double scale = hostScale(format);
    const double a = in.alpha / scale;
    // The layer holds premultiplied colour and alpha in 8 bits.
    const long layerAlpha = unorm8(a);
    if (layerAlpha == 0)
        return PixelValue{};
    auto straight = [&](double c) { return std::min(1.0, static_cast<double>(unorm8(c / scale * a)) / layerAlpha); };
    // The output quad writes v (/ multiplier16bit) into the 8-bit base
    // buffer, which the read-back returns in the host's scale.
    auto output = [&](double v) -> float {
        switch (format) {
        case PF_PixelFormat_ARGB32:
            return static_cast<float>(unorm8(v));
        case PF_PixelFormat_ARGB64:
            return static_cast<float>(std::min(32768L, 257L * unorm8(v / kMultiplier16bit)));
        default:
            return static_cast<float>(unorm8(v) / 255.0);
        }
    };
    return PixelValue{output(layerAlpha / 255.0), output(straight(in.red)), output(straight(in.green)),
                      output(straight(in.blue))};
}

double outputStep(PF_PixelFormat format)
{
    switch (format) {
    case PF_PixelFormat_ARGB32:
        return 1.0;
    case PF_PixelFormat_ARGB64:
        return 257.0;
    default:
        return 1.0 / 255.0 + 1e-6;
    }
}

namespace {

std::string text(const PixelValue &p)
{
    std::ostringstream out;
    out << "(" << p.alpha << ", " << p.red << ", " << p.green << ", " << p.blue << ")";
    return out.str();
}

double largestDifference(const PixelValue &p, const PixelValue &q)
{
    double d = 0.0;
    for (double c : {double(p.alpha) - q.alpha, double(p.red) - q.red, double(p.green) - q.green,
                     double(p.blue) - q.blue})
        d = std::isnan(c) ? INFINITY : std::max(d, std::fabs(c));
    return d;
}

} // namespace

::testing::AssertionResult matchesModel(const World &input, const World &output,
                                        const std::optional<PixelValue> &outside)
{
    const PF_PixelFormat format = output.format();
    const double tolerance = outputStep(format);
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < output.height(); ++y) {
        for (int x = 0; x < output.width(); ++x) {
            const PixelValue got = output.pixel(x, y);
            const bool inside = x < input.width() && y < input.height();
            if (inside) {
                const PixelValue in = input.pixel(x, y);
                const PixelValue want = expectedPixel(in, format);
                if (largestDifference(got, want) <= tolerance)
                    continue;
                if (wrong++ == 0)
                    first << "pixel (" << x << ", " << y << ") of " << describe(format) << " input " << text(in)
                          << ": got " << text(got) << ", expected " << text(want) << " within " << tolerance;
            } else if (outside && !(got == *outside)) {
                if (wrong++ == 0)
                    first << "pixel (" << x << ", " << y << ") outside the input was written: " << text(got)
                          << ", was " << text(*outside);
            }
        }
    }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixel(s) wrong; first " << first.str();
}

} // namespace Orvyn::Testing
