#include "ChromaKeyModel.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

Chroma chromaOf(double r, double g, double b)
{
    // 128/255 is the neutral point; the coefficients are BT.709's, scaled
    // for the limited range of 224 steps.
    return {-0.100644 * r - 0.338572 * g + 0.439216 * b + 0.501961,
            0.439216 * r - 0.398942 * g - 0.040274 * b + 0.501961};
}

double chromaDistance(const Chroma &a, const Chroma &b)
{
    return std::hypot(a.cb - b.cb, a.cr - b.cr);
}

double keyRamp(double excess, double width)
{
    if (width <= 0.0)
        return excess > 0.0 ? 1.0 : 0.0;
    return std::pow(std::clamp(excess / width, 0.0, 1.0), 1.5);
}

StraightColour keyPixel(const StraightColour &in, double distance, const KeySettings &settings)
{
    const double excess = distance - settings.similarity / 1000.0;
    const double kept = keyRamp(excess, settings.spill / 1000.0);
    const double luma = std::clamp(0.2126 * in.red + 0.7152 * in.green + 0.0722 * in.blue, 0.0, 1.0);
    auto spill = [&](double c) { return luma * (1.0 - kept) + c * kept; };
    return {spill(in.red), spill(in.green), spill(in.blue),
            in.alpha * keyRamp(excess, settings.smoothness / 1000.0)};
}

namespace {

StraightColour at(const World &input, int x, int y)
{
    x = std::clamp(x, 0, input.width() - 1);
    y = std::clamp(y, 0, input.height() - 1);
    return straightFromHost(input.pixel(x, y), input.format());
}

// GL's linear filter at pixel position (px, py), texel centres at i + 0.5.
StraightColour bilinear(const World &input, double px, double py)
{
    const double x = px - 0.5;
    const double y = py - 0.5;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    auto lerp = [](const StraightColour &a, const StraightColour &b, double f) {
        return StraightColour{a.red + (b.red - a.red) * f, a.green + (b.green - a.green) * f,
                              a.blue + (b.blue - a.blue) * f, a.alpha + (b.alpha - a.alpha) * f};
    };
    return lerp(lerp(at(input, x0, y0), at(input, x0 + 1, y0), fx),
                lerp(at(input, x0, y0 + 1), at(input, x0 + 1, y0 + 1), fx), fy);
}

} // namespace

RgbaImage keyImage(const World &input, const KeySettings &settings)
{
    const Chroma key = chromaOf(settings.key.red / 255.0, settings.key.green / 255.0, settings.key.blue / 255.0);
    auto distance = [&key](const StraightColour &c) { return chromaDistance(key, chromaOf(c.red, c.green, c.blue)); };
    // Offsets in pixels, y down the host's rows.
    constexpr double kOuter[4][2] = {{-1.0, -0.5}, {1.0, 0.5}, {-0.5, 1.0}, {0.5, -1.0}};

    RgbaImage expected(input.width(), input.height());
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            const StraightColour centre = at(input, x, y);
            double outer = 0.0;
            for (const auto &offset : kOuter)
                outer += distance(bilinear(input, x + 0.5 + offset[0], y + 0.5 + offset[1]));
            const StraightColour c = keyPixel(centre, (distance(centre) + 2.0 * outer) / 9.0, settings);
            expected.at(x, y) = Rgba{c.red, c.green, c.blue, c.alpha};
        }
    return expected;
}

PixelModel modelOf(const RgbaImage &expected)
{
    return [&expected](const StraightColour &, int x, int y) {
        const Rgba &p = expected.at(x, y);
        return StraightColour{p.r, p.g, p.b, p.a};
    };
}

} // namespace Orvyn::Testing
