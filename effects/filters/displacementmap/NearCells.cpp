#include "effects/filters/displacementmap/NearCells.hpp"

#include <algorithm>

namespace Orvyn::DisplacementMap {

namespace {

// The least distance along one axis between a pixel of the centre cell
// (f from 0 up to 1 along the axis) and the point of the cell `offset`
// cells away, jittered by o from 0 to `jitter`: the least |offset - f + o|.
double leastDistance(int offset, double jitter)
{
    const double low = offset - 1 + std::min(0.0, jitter);
    const double high = offset + std::max(0.0, jitter);
    return std::max({0.0, low, -high});
}

} // namespace

NearCells nearCells(const Vector2d &random)
{
    // The jitter is h x random with h below 1, in single precision.
    const double jitter[2] = {static_cast<float>(random.x), static_cast<float>(random.y)};
    NearCells cells = 0;
    for (int n = 0; n < kNeighbourhoodCells; ++n) {
        const double x = leastDistance(n % 5 - 2, jitter[0]);
        const double y = leastDistance(n / 5 - 2, jitter[1]);
        if (x * x + y * y < 2.0)
            cells |= NearCells{1} << n;
    }
    return cells;
}

} // namespace Orvyn::DisplacementMap
