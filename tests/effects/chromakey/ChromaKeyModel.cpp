/*
 * Computes on the CPU, in double precision, the keyed image that renders are compared with.
 * keyImage measures each pixel's mean chroma distance from the key over a small neighbourhood and
 * passes it to keyPixel, which sets alpha and spill with two keyRamp calls that start at the same
 * similarity. Slider values are divided by 1000 on the way, while colours and alpha stay in 0..1.
 */
#include "ChromaKeyModel.hpp"

#include "ImageSampling.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

using Host::World;

// Each row of coefficients sums to 0, so any grey lands on the neutral point whatever its
// brightness.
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
    // Tested before the division, since 0 / 0 would give a NaN that clamp lets through.
    if (width <= 0.0)
        return excess > 0.0 ? 1.0 : 0.0;
    return std::pow(std::clamp(excess / width, 0.0, 1.0), 1.5);
}

StraightColour keyPixel(const StraightColour &in, double distance, const KeySettings &settings)
{
    const double excess = distance - settings.similarity / 1000.0;
    const double kept = keyRamp(excess, settings.spill / 1000.0);
    const double luma = std::clamp(0.2126 * in.red + 0.7152 * in.green + 0.0722 * in.blue, 0.0, 1.0);
    // At kept 0 the colour is pure luma, at 1 it is unchanged; halfway up the ramp 0.5^1.5, about
    // 0.35, of it stays.
    auto spill = [&](double c) { return luma * (1.0 - kept) + c * kept; };
    return {spill(in.red), spill(in.green), spill(in.blue),
            in.alpha * keyRamp(excess, settings.smoothness / 1000.0)};
}

RgbaImage keyImage(const World &input, const KeySettings &settings, double layerPixel)
{
    const Chroma key = chromaOf(settings.key.red / 255.0, settings.key.green / 255.0, settings.key.blue / 255.0);
    auto distance = [&key](const Rgba &c) { return chromaDistance(key, chromaOf(c.r, c.g, c.b)); };
    // Offsets in pixels, y down the host's rows.
    constexpr double kOuter[4][2] = {{-1.0, -0.5}, {1.0, 0.5}, {-0.5, 1.0}, {0.5, -1.0}};

    const RgbaImage straight = straightImage(input);
    // Between pixels the colour the visible ones give: mixed premultiplied,
    // then divided by the mixed alpha (black where nothing shows).
    RgbaImage premultiplied = straight;
    for (Rgba &p : premultiplied.pixels)
        p = Rgba{p.r * p.a, p.g * p.a, p.b * p.a, p.a};
    auto between = [&premultiplied](double x, double y) {
        const Rgba p = bilinear(premultiplied, x, y);
        // The alpha test avoids dividing by 0 where all the mixed pixels are transparent.
        return p.a > 0.0 ? Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Rgba{};
    };
    RgbaImage expected(input.width(), input.height());
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            const Rgba &centre = straight.at(x, y);
            double outer = 0.0;
            for (const auto &offset : kOuter)
                outer += distance(between(x + offset[0] * layerPixel, y + offset[1] * layerPixel));
            // One centre plus four samples counted twice makes the weight of 9.
            const StraightColour c = keyPixel({centre.r, centre.g, centre.b, centre.a},
                                              (distance(centre) + 2.0 * outer) / 9.0, settings);
            expected.at(x, y) = Rgba{c.red, c.green, c.blue, c.alpha};
        }
    return expected;
}

} // namespace Orvyn::Testing
