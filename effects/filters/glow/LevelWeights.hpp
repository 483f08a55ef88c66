// How much each pyramid level adds to the glow.
//
// With m levels, level t gets u = 1 - t/m and
// w_t = ((1 + 1/m - u)(1 - u) + u x size) x intensity: level 0 gets
// size x intensity, and the coarser levels gain on it as "Size" falls. The
// weights are not normalised: their sum reaches 4.6 x intensity, and the
// 8-bit glow image clamps what goes beyond 1.
#pragma once

#include <vector>

namespace Orvyn::Glow {

// One (multiply, add) pair per level, in level order: (w_t, 0). The part
// before the intensity is rounded to a float (so is u), the product with
// the intensity taken in double. No levels, no weights.
std::vector<double> levelWeights(int levelCount, double size, double intensity);

} // namespace Orvyn::Glow
