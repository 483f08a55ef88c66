/*
 * Computes each level's share of the glow, blending a size-driven term with one that grows towards
 * coarser levels.
 */
#include "effects/filters/glow/LevelWeights.hpp"

namespace Orvyn::Glow {

std::vector<double> levelWeights(int levelCount, double size, double intensity)
{
    std::vector<double> weights;
    if (levelCount < 1)
        return weights;
    const double m = levelCount;
    weights.reserve(2 * static_cast<std::size_t>(levelCount));
    for (int t = 0; t < levelCount; ++t) {
        const float u = static_cast<float>(1.0 - t / m);
        // With five levels and size 0.5, level 0 gets 0.5 and level 4 gets 1.0 x 0.8 + 0.2 x 0.5 =
        // 0.9.
        const float w = static_cast<float>((1.0 + 1.0 / m - u) * (1.0 - u) + u * size);
        weights.push_back(static_cast<double>(w) * intensity);
        weights.push_back(0.0);
    }
    return weights;
}

} // namespace Orvyn::Glow
