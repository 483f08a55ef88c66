// How many jump-flood levels a longest distance needs, and how much a
// render reduces the map.
#include "effects/looks/distancefield/DistanceMapScale.hpp"
#include "effects/looks/distancefield/JumpFloodLevels.hpp"

#include <gtest/gtest.h>

namespace Orvyn::testing {
namespace {

TEST(JumpFloodLevels, TheSmallestPowerOfTwoThatReachesTheDistanceUpToEleven)
{
    struct Row {
        int maxDistance;
        int levels;
    };
    const Row rows[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {100, 7},
                        {1024, 10}, {1025, 11}, {5000, 11}, {-7, 1}};
    for (const Row &row : rows)
        EXPECT_EQ(jumpFloodLevelCount(row.maxDistance), row.levels) << "max distance " << row.maxDistance;
}

// A preview reduces the map by what its divisor leaves of the quality, so
// that a map pixel stays as many layer pixels wide, but never below a
// render pixel; the blur's sigma follows where the map cannot. Its pixels
// average away a line one layer pixel wide that the full render's map
// reads where they are wider than its map pixels and those read every
// layer pixel (qualities 1 and 2).
TEST(DistanceMapScale, APreviewKeepsTheFullRendersMapWhereItCan)
{
    struct Row {
        int quality, divisor;
        double reduction, sigmaScale;
        bool thinLinesAveragedAway;
    };
    const Row rows[] = {{4, 1, 4.0, 1.0, false},      {4, 2, 2.0, 1.0, false}, {4, 3, 4.0 / 3.0, 1.0, false},
                        {3, 2, 1.5, 1.0, false},      {3, 4, 1.0, 0.75, false}, {2, 2, 1.0, 1.0, false},
                        {2, 4, 1.0, 0.5, true},       {1, 3, 1.0, 1.0 / 3.0, true}, {1, 1, 1.0, 1.0, false},
                        {2, 0, 2.0, 1.0, false},      {0, 2, 1.0, 0.5, true}};
    for (const Row &row : rows) {
        const DistanceMapScale scale = distanceMapScale(row.quality, row.divisor);
        EXPECT_DOUBLE_EQ(scale.reduction, row.reduction) << row.quality << " / " << row.divisor;
        EXPECT_DOUBLE_EQ(scale.sigmaScale, row.sigmaScale) << row.quality << " / " << row.divisor;
        EXPECT_EQ(scale.thinLinesAveragedAway, row.thinLinesAveragedAway) << row.quality << " / " << row.divisor;
    }
}

} // namespace
} // namespace Orvyn::testing
