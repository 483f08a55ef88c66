/*
 * Builds the expected glow on the CPU in double precision, rounding to 8-bit steps where a pass
 * would store its result. oneLevelGlow masks the premultiplied input by luma, sends it through
 * blurPass twice and scales it by the level weight. glowModel then wraps that image so that
 * glowOver can blend it over the input pixel by pixel.
 */
#include "GlowModel.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvyn::Testing {
namespace {

double modeChannel(Mode mode, double base, double blend)
{
    switch (mode) {
    case Mode::Multiply:
        return base * blend;
    case Mode::Add:
        return std::min(base + blend, 1.0);
    case Mode::Lighten:
        return std::max(base, blend);
    case Mode::Screen:
        return 1.0 - (1.0 - base) * (1.0 - blend);
    case Mode::Overlay:
        return base < 0.5 ? 2.0 * base * blend : 1.0 - 2.0 * (1.0 - base) * (1.0 - blend);
    }
    // Reached only by a value outside the five modes.
    return 0.0;
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// exp(-i^2 / 18) over -8..8, normalised.
std::array<double, 9> sigmaThreeWeights()
{
    std::array<double, 9> w{};
    double total = 0.0;
    for (int i = 0; i <= 8; ++i) {
        w[i] = std::exp(-double(i) * i / 18.0);
        // Only one half is stored, so each weight but the centre counts twice in the sum.
        total += i == 0 ? w[i] : 2.0 * w[i];
    }
    for (double &v : w)
        v /= total;
    return w;
}

Rgba scaled(const Rgba &c, double k)
{
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

Rgba plus(const Rgba &p, const Rgba &q)
{
    return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
}

Rgba stored(const Rgba &c)
{
    return {unorm8(c.r), unorm8(c.g), unorm8(c.b), unorm8(c.a)};
}

// One pass of the Gaussian along x (dx = 1) or y, clamped, stored in 8 bits.
RgbaImage blurPass(const RgbaImage &in, bool alongRows)
{
    static const std::array<double, 9> w = sigmaThreeWeights();
    RgbaImage out(in.width, in.height);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            Rgba sum;
            for (int k = -8; k <= 8; ++k) {
                // Past an edge the border pixel repeats, so the weights still sum to 1 and a
                // uniform image keeps its level.
                const int sx = alongRows ? std::clamp(x + k, 0, in.width - 1) : x;
                const int sy = alongRows ? y : std::clamp(y + k, 0, in.height - 1);
                sum = plus(sum, scaled(in.at(sx, sy), w[std::abs(k)]));
            }
            // Rounding here, after each pass, makes the order of the two passes matter.
            out.at(x, y) = stored(sum);
        }
    }
    return out;
}

} // namespace

const char *modeName(Mode mode)
{
    static const char *const names[] = {"Multiply", "Add", "Lighten", "Screen", "Overlay"};
    // The enumerators start at 1, the array at 0.
    return names[static_cast<int>(mode) - 1];
}

double unorm8(double v)
{
    return std::round(std::clamp(v, 0.0, 1.0) * 255.0) / 255.0;
}

std::vector<double> levelWeightsModel(int m, double size, double intensity)
{
    std::vector<double> w;
    for (int t = 0; t < m; ++t) {
        const double u = 1.0 - double(t) / m;
        // For m = 5, size 0.1, intensity 0.2: t = 0 gives u = 1 and 0.1 x 0.2 = 0.02; t = 4 gives
        // u = 0.2 and (1.0 x 0.8 + 0.02) x 0.2 = 0.164.
        w.push_back(((1.0 + 1.0 / m - u) * (1.0 - u) + u * size) * intensity);
    }
    return w;
}

StraightColour glowOver(const StraightColour &input, const Rgba &glow, Mode mode)
{
    // Also keeps the divisions by glow.a, fa and alpha below away from zero.
    if (glow.a < 0.0001)
        return input;
    const double pa = std::min(input.alpha, glow.a);
    // Opaque input under glow.a = 0.5: pa = 0.5, fa = 0.75, so the mixed colour weighs 2/3 and the
    // base 1/3.
    const double fa = glow.a + pa * (1.0 - glow.a);
    const double alpha = input.alpha * (1.0 - glow.a) + glow.a;
    auto channel = [&](double base, double glowColour) {
        const double s = glowColour / glow.a;
        const double r = (1.0 - glow.a / fa) * base + (glow.a / fa) * ((1.0 - pa) * s + pa * modeChannel(mode, base, s));
        return (base * input.alpha * (1.0 - glow.a) + r * glow.a) / alpha;
    };
    return {channel(input.red, glow.r), channel(input.green, glow.g), channel(input.blue, glow.b), alpha};
}

RgbaImage oneLevelGlow(const Host::World &input, double threshold, double size, double intensity)
{
    RgbaImage kept(input.width(), input.height());
    // Threshold 0.8 puts the cut at 0.2, with full passage from luma 0.21; threshold 0 puts it at
    // 1, where even white gets a factor of 0.
    const double cut = 1.0 - threshold;
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < input.width(); ++x) {
            const StraightColour c = straightFromHost(input.pixel(x, y), input.format());
            const double luma = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
            // Luma comes from the straight colour, so alpha doesn't affect what passes; one factor
            // scales all four channels, which keeps them premultiplied.
            kept.at(x, y) = scaled(Rgba{c.red * c.alpha, c.green * c.alpha, c.blue * c.alpha, c.alpha},
                                   smoothstep(cut, cut + 0.01, luma));
        }
    }
    const RgbaImage level = blurPass(blurPass(kept, false), true);
    RgbaImage glow(level.width, level.height);
    const double weight = levelWeightsModel(1, size, intensity)[0];
    for (std::size_t i = 0; i < glow.pixels.size(); ++i)
        glow.pixels[i] = stored(scaled(level.pixels[i], weight));
    return glow;
}

PixelModel glowModel(const RgbaImage &glow, Mode mode)
{
    // Captures the image by value, so the model may outlive the caller's glow.
    return [glow, mode](const StraightColour &in, int x, int y) { return glowOver(in, glow.at(x, y), mode); };
}

} // namespace Orvyn::Testing
