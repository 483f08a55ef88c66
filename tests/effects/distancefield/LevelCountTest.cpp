// How many jump-flood levels a longest distance needs.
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

} // namespace
} // namespace Orvyn::testing
