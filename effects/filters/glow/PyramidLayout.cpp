/*
 * Works out the pyramid's level count from the full-size image, builds the chain of halved sizes,
 * then fits each level to the layer actually rendered.
 */
#include "effects/filters/glow/PyramidLayout.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Orvyn::Glow {
namespace {

// ceil(log2(extent)) for extent >= 1, in integers: exact at every power of
// two, where a quotient of logarithms may land either side of the integer.
int ceilLog2(int extent)
{
    // 5 gives bit_width(4) = 3, 8 gives bit_width(7) = 3, and 1 gives bit_width(0) = 0.
    return static_cast<int>(std::bit_width(static_cast<unsigned>(extent) - 1u));
}

} // namespace

PyramidShape pyramidShape(int width, int height, int maxLevels, int levels)
{
    PyramidShape shape;
    if (width < 1 || height < 1)
        return shape;
    // 1920 x 1080 allows 11 - 1 = 10. The floor of 0 matters for 1 x 1, where -1 would hand
    // std::clamp an upper bound below its lower one.
    const int allowed = std::max(std::max(ceilLog2(width), ceilLog2(height)) - 1, 0);
    shape.maxLevels = std::clamp(maxLevels, 0, allowed);
    shape.levels = std::clamp(levels, 0, shape.maxLevels);
    return shape;
}

std::vector<Vector2d> pyramidLevelSizes(int width, int height, int levels)
{
    std::vector<Vector2d> sizes;
    double w = width;
    double h = height;
    for (int i = 0; i < levels; ++i) {
        sizes.emplace_back(w, h);
        w = std::max(1.0, std::ceil(w * 0.5));
        h = std::max(1.0, std::ceil(h * 0.5));
    }
    return sizes;
}

std::vector<PyramidLevel> pyramidLevels(int width, int height, int maxLevels, int levels, int divisor)
{
    divisor = std::max(divisor, 1);
    const int fullWidth = width * divisor;
    const int fullHeight = height * divisor;
    const int count = pyramidShape(fullWidth, fullHeight, maxLevels, levels).levels;
    const std::vector<Vector2d> fullSizes = pyramidLevelSizes(fullWidth, fullHeight, count);
    std::vector<PyramidLevel> result;
    result.reserve(fullSizes.size());
    double pixel = 1.0; // a level's pixel, in full-size pixels: 2^i
    for (const Vector2d &full : fullSizes) {
        PyramidLevel level;
        // At divisor 4 a 480 x 270 layer draws levels 0 and 1 at its own size with scales 0.25 and
        // 0.5; level 2, where pixel reaches 4, is 480 x 270 at scale 1, and level 3 is 240 x 135.
        if (pixel < divisor) {
            level.size = Vector2d(width, height);
            level.sigmaScale = pixel / divisor;
        } else {
            level.size = Vector2d(std::min<double>(full.x, width), std::min<double>(full.y, height));
        }
        result.push_back(level);
        pixel *= 2.0;
    }
    return result;
}

} // namespace Orvyn::Glow
