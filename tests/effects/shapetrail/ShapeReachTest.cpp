// How far each shape reaches from its origin, against the distance model:
// every point nearer to the shape than a distance lies within the reach,
// for sizes of either sign and for the polygons' corners, where the reach
// is met.
#include "ShapeModel.hpp"

#include "effects/generators/shapes/ShapeReach.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace Orvyn::Testing {
namespace {

struct SizePair {
    double size1, size2;
};

// The farthest point, on a fine polar grid about the origin, at which the
// model's distance is below `distance`; 0 when there is none.
double farthestWithin(int shape, SizePair sizes, double distance, double searchRadius)
{
    const Point origin{3.25, -1.5};
    double farthest = 0.0;
    for (double r = 0.0; r <= searchRadius; r += 0.25) {
        for (int step = 0; step < 720; ++step) {
            const double angle = step * std::numbers::pi / 360.0;
            const Point p{origin.x + r * std::cos(angle), origin.y + r * std::sin(angle)};
            if (shapeDistance(shape, p, origin, sizes.size1, sizes.size2) < distance)
                farthest = r;
        }
    }
    return farthest;
}

TEST(ShapeReach, HoldsEveryPointNearerThanTheDistance)
{
    const SizePair sizes[] = {{12, 3}, {12, 0}, {0, 0}, {6, 14}, {-7, 3}, {9, -5}, {4, 20}};
    for (int shape = 1; shape <= 9; ++shape) {
        for (const SizePair s : sizes) {
            for (const double distance : {0.0, 0.5, 5.0}) {
                SCOPED_TRACE("shape " + std::to_string(shape) + ", sizes " + std::to_string(s.size1) + " and " +
                             std::to_string(s.size2) + ", distance " + std::to_string(distance));
                const double reach = Shapes::reachRadius(shape, s.size1, s.size2, distance);
                const double search = 3.0 * (std::abs(s.size1) + std::abs(s.size2) + distance) + 4.0;
                ASSERT_LT(reach, search);
                EXPECT_LE(farthestWithin(shape, s, distance, search), reach);
            }
        }
    }
}

// The polygons' distance outside is to the nearest side's line, so a
// corner reaches farthest: exactly as far as the bound allows.
TEST(ShapeReach, PolygonCornersMeetTheBound)
{
    for (const int shape : {4, 6, 7}) {
        SCOPED_TRACE(shape);
        const double reach = Shapes::reachRadius(shape, 10, 0, 3);
        EXPECT_NEAR(farthestWithin(shape, {10, 0}, 3, reach + 4), reach, 0.3);
    }
}

TEST(ShapeReach, AValueWithoutAShapeReachesEverywhere)
{
    EXPECT_TRUE(std::isinf(Shapes::reachRadius(0, 10, 5, 1)));
    EXPECT_TRUE(std::isinf(Shapes::reachRadius(10, 10, 5, 1)));
}

} // namespace
} // namespace Orvyn::Testing
