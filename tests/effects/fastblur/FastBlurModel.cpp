/*
 * Produces the expected blur by running the whole chain on premultiplied pixels: resample shrinks,
 * gaussian blurs at the small size, resample enlarges. Colour is divided by alpha only after the
 * last mix, so hidden colour under transparent pixels carries no weight.
 */
#include "FastBlurModel.hpp"

#include "ImageSampling.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {
namespace {

// Each output pixel's centre read from `source`.
RgbaImage resample(const RgbaImage &source, int width, int height)
{
    RgbaImage out(width, height);
    // Shrinking by 3 puts x = 0 at 1.0, the middle texel; by 2 at 0.5, halfway between two.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.at(x, y) = bilinear(source, (x + 0.5) * source.width / width - 0.5,
                                    (y + 0.5) * source.height / height - 0.5);
    return out;
}

// Needs sigma of at least 1, since 0 would make the centre weight 0/0; fastBlurModel returns
// before that.
RgbaImage gaussian(const RgbaImage &source, int sigma)
{
    const int radius = blurRadiusOf(sigma);
    std::vector<double> w(static_cast<std::size_t>(radius) + 1);
    double total = 0.0;
    for (int i = 0; i <= radius; ++i) {
        w[i] = std::exp(-double(i) * i / (2.0 * sigma * sigma));
        // Weights off the centre serve both sides, so they count twice and the kernel sums to 1.
        total += i == 0 ? w[i] : 2.0 * w[i];
    }
    const auto pass = [&](const RgbaImage &in, bool vertical) {
        RgbaImage out(in.width, in.height);
        for (int y = 0; y < in.height; ++y) {
            for (int x = 0; x < in.width; ++x) {
                Rgba sum;
                for (int i = -radius; i <= radius; ++i) {
                    const Rgba &p = vertical ? in.at(x, std::clamp(y + i, 0, in.height - 1))
                                             : in.at(std::clamp(x + i, 0, in.width - 1), y);
                    const double weight = w[std::abs(i)] / total;
                    sum = {sum.r + weight * p.r, sum.g + weight * p.g, sum.b + weight * p.b, sum.a + weight * p.a};
                }
                out.at(x, y) = sum;
            }
        }
        return out;
    };
    return pass(pass(source, true), false);
}

Rgba premultiplied(const Rgba &p)
{
    return {p.r * p.a, p.g * p.a, p.b * p.a, p.a};
}

Rgba straight(const Rgba &p)
{
    if (p.a <= 0.0)
        return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

} // namespace

int blurRadiusOf(int sigma)
{
    if (sigma < 1)
        return 0;
    const double s = sigma;
    // Sigma 1 gives a root of about 3.04, so reach 3 and radius 4. Above sigma 102 the logarithm
    // turns positive and the root has no real value.
    const int reach = static_cast<int>(std::floor(std::sqrt(-2.0 * s * s * std::log(std::sqrt(2.0 * M_PI * s * s) / 256.0))));
    return reach + reach % 2;
}

RgbaImage fastBlurModel(const Host::World &input, int factor, int amount)
{
    RgbaImage in = straightImage(input);
    // Returning before premultiplying keeps the colour of fully transparent pixels, which the
    // round trip would lose.
    if (amount <= 0)
        return in;
    for (Rgba &p : in.pixels)
        p = premultiplied(p);
    // Integer division floors, so a width of 3 at factor 4 gives 0 and is raised to 1. The factor
    // itself must not be 0.
    const int smallWidth = std::max(1, in.width / factor);
    const int smallHeight = std::max(1, in.height / factor);
    const RgbaImage blurred = gaussian(resample(in, smallWidth, smallHeight), amount);
    RgbaImage out = resample(blurred, in.width, in.height);
    for (Rgba &p : out.pixels)
        p = straight(p);
    return out;
}

} // namespace Orvyn::Testing
