// How many levels a glow pyramid has for an image, and their sizes.
//
// Each level halves the one before (rounding up, never below one pixel),
// and the chain stops one level short of the point where the longer side
// would reach a single pixel: n = ceil(log2(longer side)) - 1 levels at
// most, so layers of 1 or 2 pixels get none, 3 or 4 one, 5 to 8 two, 9 to
// 16 three, 17 to 32 four.
#pragma once

#include "framework/math/Vector2d.hpp"

#include <vector>

namespace Orvyn::Glow {

struct PyramidShape {
    int maxLevels = 0; // the given limit, lowered to what the image allows
    int levels = 0;    // the levels wanted, within that limit: the levels built
};

// The given limits lowered to what a width x height image allows. An empty
// image (either side below 1) allows none, and so does a 1 x 1 one; neither
// count is ever below 0.
PyramidShape pyramidShape(int width, int height, int maxLevels, int levels);

// Level 0 at the full size, each further one at half the size before,
// rounded up and at least 1 x 1.
std::vector<Vector2d> pyramidLevelSizes(int width, int height, int levels);

// One level as a render draws it: its size, and by how much its sigma (in
// its own pixels) is made smaller than the full render's.
struct PyramidLevel {
    Vector2d size;
    double sigmaScale = 1.0;
};

// The levels for a layer of width x height rendered at 1/divisor of its
// full size, so that the glow reaches over the picture as far as the full
// render's: the full render's levels (their count from the full size,
// width x divisor by height x divisor), each at its own size where the
// layer is at least as large, otherwise at the layer's size with its sigma
// scaled by 2^i / divisor. At divisor 1 (or below) they are the full
// render's levels, scale 1.
std::vector<PyramidLevel> pyramidLevels(int width, int height, int maxLevels, int levels, int divisor);

} // namespace Orvyn::Glow
