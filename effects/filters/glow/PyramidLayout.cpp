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
    return static_cast<int>(std::bit_width(static_cast<unsigned>(extent) - 1u));
}

} // namespace

PyramidShape pyramidShape(int width, int height, int maxLevels, int levels)
{
    PyramidShape shape;
    if (width < 1 || height < 1)
        return shape;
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

} // namespace Orvyn::Glow
