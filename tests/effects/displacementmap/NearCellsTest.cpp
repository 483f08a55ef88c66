// The cells the pattern leaves out at a given jitter: over pixels anywhere
// in the centre cell and jitters anywhere up to the limit, every cell left
// out lies at least the square root of 2 away (its weight is 0) and farther
// than the centre cell's point (it is never the nearest), while the cells
// kept are exactly those that can come nearer.
#include "effects/filters/displacementmap/NearCells.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Orvyn::DisplacementMap {
namespace {

bool holds(NearCells cells, int gx, int gy)
{
    return (cells >> ((gy + 2) * 5 + (gx + 2)) & 1u) != 0;
}

int count(NearCells cells)
{
    int n = 0;
    for (int bit = 0; bit < kNeighbourhoodCells; ++bit)
        n += (cells >> bit) & 1u;
    return n;
}

TEST(NearCells, NoJitterHalfAndFullKeepTwelveFifteenAndTwentyOne)
{
    const NearCells none = nearCells({0, 0});
    EXPECT_EQ(count(none), 12);
    // The column and row two cells back, and every cell at a corner of the
    // 4 x 4 left, lie too far without jitter.
    for (int g = -2; g <= 2; ++g) {
        EXPECT_FALSE(holds(none, -2, g)) << g;
        EXPECT_FALSE(holds(none, g, -2)) << g;
    }
    for (const auto &[gx, gy] : {std::pair{-1, -1}, {-1, 2}, {2, -1}, {2, 2}})
        EXPECT_FALSE(holds(none, gx, gy)) << gx << ", " << gy;

    EXPECT_EQ(count(nearCells({0.5, 0.5})), 15);
    EXPECT_EQ(count(nearCells({1, 1})), 21);
    // Two cells back comes near from a jitter of 2 - sqrt(2) on.
    EXPECT_FALSE(holds(nearCells({0.585, 0}), -2, 0));
    EXPECT_TRUE(holds(nearCells({0.586, 0}), -2, 0));
    for (const double r : {0.0, 0.3, 0.7, 1.0}) {
        const NearCells cells = nearCells({r, 1 - r});
        for (const auto &[gx, gy] : {std::pair{-2, -2}, {-2, 2}, {2, -2}, {2, 2}})
            EXPECT_FALSE(holds(cells, gx, gy)) << "corner " << gx << ", " << gy << " at " << r;
        EXPECT_TRUE(holds(cells, 0, 0));
    }
}

// Pixels and jitters drawn at random, with the edges of their ranges
// included, as the pass computes them in single precision.
TEST(NearCells, CellsLeftOutNeverWeighNorLieNearest)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float edges[] = {0.0f, 0.99999994f};
    for (int trial = 0; trial < 400; ++trial) {
        const float rx = trial % 7 == 0 ? 0.0f : unit(random);
        const float ry = trial % 5 == 0 ? 0.0f : trial % 11 == 0 ? 1.0f : unit(random);
        const NearCells cells = nearCells({rx, ry});
        NearCells reached = 0;
        for (int sample = 0; sample < 400; ++sample) {
            const float f[2] = {sample < 4 ? edges[sample % 2] : unit(random),
                                sample < 4 ? edges[sample / 2] : unit(random)};
            const auto d = [&](int gx, int gy, float hx, float hy) {
                const float dx = static_cast<float>(gx) - f[0] + hx * rx;
                const float dy = static_cast<float>(gy) - f[1] + hy * ry;
                return std::sqrt(dx * dx + dy * dy);
            };
            const float hx = sample % 3 == 0 ? edges[sample % 2] : unit(random);
            const float hy = sample % 3 == 1 ? edges[sample % 2] : unit(random);
            const float own = d(0, 0, unit(random), unit(random));
            for (int gy = -2; gy <= 2; ++gy) {
                for (int gx = -2; gx <= 2; ++gx) {
                    const float distance = d(gx, gy, hx, hy);
                    if (distance < 1.414f)
                        reached |= NearCells{1} << ((gy + 2) * 5 + gx + 2);
                    if (holds(cells, gx, gy))
                        continue;
                    ASSERT_GE(distance, 1.414f) << "cell " << gx << ", " << gy << " at jitter " << rx << ", " << ry;
                    ASSERT_GT(distance, own) << "cell " << gx << ", " << gy << " at jitter " << rx << ", " << ry;
                }
            }
        }
        // Random pixels come near every cell kept but a few at the edge of
        // reach; none that is left out.
        EXPECT_EQ(reached & ~cells, 0u);
        EXPECT_GE(count(reached), count(cells) - 4) << "jitter " << rx << ", " << ry;
    }
}

} // namespace
} // namespace Orvyn::DisplacementMap
