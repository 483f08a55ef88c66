/*
 * Builds the effect sessions and test images the class-wide tables need, and reduces a pair of
 * images, or one image against a fixed colour, to a single number. A session starts from the row's
 * plug-in and then takes a setting's text values and layer images. The measures that work on
 * colour share one premultiplied form in 0..1 and divide the largest deviation by the depth's
 * step, so colour hidden under alpha 0 counts for nothing. The byte count compares raw storage
 * instead and does see such colour.
 */
#include "ClassRender.hpp"

#include "ClassImages.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"
#include "host/WorldResample.hpp"
#include "tools/qxrender/ParamValues.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Orvyn::Testing {

namespace {

// Premultiplied red, green, blue and alpha in 0..1.
std::array<double, 4> premultiplied(const Host::World &world, int x, int y)
{
    const double scale = hostScale(world.format());
    const Host::PixelValue p = world.pixel(x, y);
    const double a = p.alpha / scale;
    return {a * p.red / scale, a * p.green / scale, a * p.blue / scale, a};
}

double stepOf(PF_PixelFormat format)
{
    switch (format) {
    case PF_PixelFormat_ARGB32:
        return 1.0 / 255;
    case PF_PixelFormat_ARGB64:
        return 1.0 / 32768;
    default:
        return 1.0 / 65536;
    }
}

} // namespace

EffectSession rowSession(const EffectRow &row)
{
    EffectSession session(row.plugin);
    session.effect().setTime(Host::CommandTime{24, 1, 24});
    return session;
}

void applySetting(EffectSession &session, const EffectRow &row, const Setting &setting, const LayerWorld &layerWorld)
{
    Host::ParamModel &params = session.params();
    for (const std::string &value : setting.values) {
        // Only the first '=' splits, so "Shape Center=37,71" gives the name "Shape Center" and the
        // text "37,71". On an entry without '=' the assertion leaves this function alone; the
        // caller carries on with the remaining values and layers unset.
        const auto equals = value.find('=');
        ASSERT_NE(equals, std::string::npos) << value;
        Tools::setParamFromText(params, Tools::findParam(params, value.substr(0, equals)), value.substr(equals + 1));
    }
    if (!setting.withLayers)
        return;
    for (const LayerUse &layer : row.layers)
        params.setLayerImage(Tools::findParam(params, layer.param), layerWorld(layer.image));
    // The setting's own images go last so that they replace the row's: "Frame Layer" gets Smooth
    // from the row, then Framed from a setting such as RepeatedThirds.
    for (const LayerUse &layer : setting.ownLayers)
        params.setLayerImage(Tools::findParam(params, layer.param), layerWorld(layer.image));
}

// Every image other than Table, Smooth and Framed included, becomes the 80 x 60 lined layer here.
// The session is declared after both images, so it is destroyed before them.
SettingSession::SettingSession(const EffectRow &row, const Setting &setting)
    : table_(complementTable()), layer_(linedLayer(80, 60)), session_(rowSession(row))
{
    applySetting(session_, row, setting,
                 [&](LayerImage image) -> Host::World & { return image == LayerImage::Table ? *table_ : *layer_; });
}

std::unique_ptr<Host::World> atDepth(const Host::World &world, PF_PixelFormat format)
{
    return Host::downsampledCopy(world, {1, 1}, {1, 1}, format);
}

// Both images must have the same size and format, as the loops take their bounds from `a` alone.
std::size_t differingBytes(const Host::World &a, const Host::World &b)
{
    std::size_t differing = 0;
    const std::size_t used = a.pixelBytes() * std::size_t(a.width());
    for (int y = 0; y < a.height(); ++y)
        for (std::size_t i = 0; i < used; ++i)
            differing += a.row(y)[i] != b.row(y)[i];
    return differing;
}

double largestPremultipliedSteps(const Host::World &a, const Host::World &b)
{
    double largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = premultiplied(a, x, y);
            const auto q = premultiplied(b, x, y);
            for (int c = 0; c < 4; ++c)
                largest = std::max(largest, std::abs(p[c] - q[c]));
        }
    return largest / stepOf(a.format());
}

// Starting from 0 ignores pixels where `whole` has more alpha. At 8 bits, alpha 200 in `part`
// against 197 in `whole` gives 3.
double largestAlphaLoss(const Host::World &whole, const Host::World &part)
{
    double largest = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            largest = std::max(largest, premultiplied(part, x, y)[3] - premultiplied(whole, x, y)[3]);
    return largest / stepOf(part.format());
}

std::unique_ptr<Host::World> softLogo(int width, int height, PF_PixelFormat format, unsigned hiddenSeed,
                                      bool oneColour)
{
    auto world = std::make_unique<Host::World>(width, height, format);
    fillSoftLogo(*world, hiddenSeed);
    if (!oneColour)
        return world;
    const double scale = hostScale(format) / 255;
    // Integer depths store whole levels, so the colour is rounded as they would hold it: byte 100
    // at a scale of 32768 is 12850.2, kept as 12850. Float keeps the fraction.
    auto channel = [&](double byte) {
        return static_cast<float>(format == PF_PixelFormat_ARGB128 ? byte * scale : std::round(byte * scale));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels of alpha 0 are skipped to keep the colour drawn from `hiddenSeed`.
            const float alpha = world->pixel(x, y).alpha;
            if (alpha > 0)
                world->setPixel(x, y, Host::PixelValue{alpha, channel(kOneColour[0]), channel(kOneColour[1]),
                                                       channel(kOneColour[2])});
        }
    return world;
}

// The error is weighted by alpha: 5 levels off at alpha 51 of 255 counts as 1 step.
double largestStepsFromOneColour(const Host::World &world)
{
    double largest = 0;
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) {
            const auto p = premultiplied(world, x, y);
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(p[c] - kOneColour[c] / 255 * p[3]));
        }
    return largest / stepOf(world.format());
}

} // namespace Orvyn::Testing
