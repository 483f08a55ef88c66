/*
 * Turns image comparisons into test results: one is a pass or fail within a tolerance, the other a
 * mean distance between a preview and the averaged full render.
 */
#include "ImageCompare.hpp"

#include "OutputModel.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvyn::Testing {

::testing::AssertionResult sameImage(const Host::World &a, const Host::World &b, double tolerance)
{
    const Host::WorldDifference d = Host::compareWorlds(a, b, tolerance);
    if (d.within(tolerance))
        return ::testing::AssertionSuccess();
    if (!d.sameSize)
        return ::testing::AssertionFailure() << "images of different sizes";
    return ::testing::AssertionFailure() << "images differ by " << d.maxDifference << ", first at (" << d.firstX
                                         << ", " << d.firstY << ")";
}

namespace {

// A pixel as premultiplied red, green, blue and alpha in 8-bit steps.
std::array<double, 4> premultipliedSteps(const Host::World &world, int x, int y)
{
    // Weighting by alpha keeps the colour of a transparent pixel from counting. Red 1 at alpha 0.5
    // gives 127.5 at any depth, so worlds of different formats can be compared.
    const StraightColour c = straightFromHost(world.pixel(x, y), world.format());
    return {c.red * c.alpha * 255.0, c.green * c.alpha * 255.0, c.blue * c.alpha * 255.0, c.alpha * 255.0};
}

} // namespace

double previewDifference(const Host::World &full, const Host::World &preview, int divisor)
{
    double total = 0.0;
    long long channels = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            std::array<double, 4> block{};
            int count = 0;
            // The min cuts blocks at the full render's edge: with width 5 and divisor 2, preview
            // column 2 covers column 4 alone, and `count` holds just the pixels really added.
            for (int fy = y * divisor; fy < std::min((y + 1) * divisor, full.height()); ++fy) {
                for (int fx = x * divisor; fx < std::min((x + 1) * divisor, full.width()); ++fx) {
                    const std::array<double, 4> p = premultipliedSteps(full, fx, fy);
                    for (int c = 0; c < 4; ++c)
                        block[static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)];
                    ++count;
                }
            }
            const std::array<double, 4> p = premultipliedSteps(preview, x, y);
            for (std::size_t c = 0; c < 4; ++c) {
                // A block wholly beyond the full render has no pixels and counts as transparent,
                // which also avoids dividing by zero.
                const double mean = count > 0 ? block[c] / count : 0.0;
                total += std::fabs(mean - p[c]);
                ++channels;
            }
        }
    }
    return channels > 0 ? total / static_cast<double>(channels) : 0.0;
}

} // namespace Orvyn::Testing
