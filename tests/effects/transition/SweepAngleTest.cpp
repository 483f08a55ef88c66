// Angles reduced to one turn, and the start corner and corner pair of the
// linear transition for each quarter, checked against the geometry they
// stand for: the start line touches the layer at its start corner only,
// and the corner pair spans the layer's extent along the sweep.
#include "effects/common/LinearTransition.hpp"
#include "effects/common/SweepAngle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvyn {
namespace {

// A host angle from its raw 16.16 value.
double rawAngle(long raw)
{
    return static_cast<double>(raw) / 65536.0;
}

TEST(SweepAngle, ReducesToOneTurnAndFoldsAFullTurnToZero)
{
    struct Case {
        double degrees;
        float reduced;
        int quarter;
    } cases[] = {
        {0, 0, 0},
        {45, 45, 0},
        {89.99, 89.99f, 0},
        {90, 90, 1},
        {180, 180, 2},
        {269.99, 269.99f, 2},
        {270, 270, 3},
        {359.99, 359.99f, 3},
        {-90, 270, 3},
        {450, 90, 1},
        {-450, 270, 3},
        {720, 0, 0},
        {-360, 0, 0},
        // Half a float step below a full turn, from either side: the sum
        // rounds to 360.0f, the direction of 0.
        {rawAngle(-1), 0, 0},
        {rawAngle(360L * 65536 - 1), 0, 0},
        {rawAngle(-2), 359.99997f, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.degrees);
        const float reduced = reduceDegrees(c.degrees);
        EXPECT_EQ(reduced, c.reduced);
        EXPECT_EQ(quarterTurnOf(reduced), c.quarter);
    }
    EXPECT_EQ(reduceDegrees(std::numeric_limits<double>::quiet_NaN()), 0.0f);
    EXPECT_EQ(reduceDegrees(std::numeric_limits<double>::infinity()), 0.0f);
}

struct Point {
    double x, y;
};

// The distance of p from the line through a along the direction on.
double distanceFromLine(Point p, Point a, Point on)
{
    const double vx = on.x, vy = on.y;
    const double wx = p.x - a.x, wy = p.y - a.y;
    const double b = (wx * vx + wy * vy) / (vx * vx + vy * vy);
    return std::hypot(p.x - (a.x + b * vx), p.y - (a.y + b * vy));
}

Point pointOf(const Vector2f &v)
{
    return {v.x, v.y};
}

TEST(LinearTransitionCorners, FollowTheQuarterOfTheAngle)
{
    constexpr float W = 40, H = 30;
    struct Case {
        double degrees;
        Point start, first, second;
    } cases[] = {
        {0, {0, 0}, {0, 0}, {W, H}},
        {45, {0, 0}, {0, 0}, {W, H}},
        {90, {W, 0}, {W, 0}, {0, H}},
        {135, {W, 0}, {W, 0}, {0, H}},
        {180, {W, H}, {0, 0}, {W, H}},
        {269.99, {W, H}, {0, 0}, {W, H}},
        {270, {0, H}, {W, 0}, {0, H}},
        {359.99, {0, H}, {W, 0}, {0, H}},
        {-90, {0, H}, {W, 0}, {0, H}},
        {450, {W, 0}, {W, 0}, {0, H}},
        {rawAngle(-1), {0, 0}, {0, 0}, {W, H}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.degrees);
        const LinearTransitionCorners corners = linearTransitionCorners(c.degrees, W, H);
        EXPECT_EQ(corners.startPoint.x, c.start.x);
        EXPECT_EQ(corners.startPoint.y, c.start.y);
        EXPECT_EQ(corners.firstCorner.x, c.first.x);
        EXPECT_EQ(corners.firstCorner.y, c.first.y);
        EXPECT_EQ(corners.secondCorner.x, c.second.x);
        EXPECT_EQ(corners.secondCorner.y, c.second.y);
    }
}

// Whatever the angle, the corner pair's distances across the sweep line
// add up to W |cos a| + H |sin a|, the start corner lies on the start
// line, the opposite corner that far from it, and distances grow along the
// sweep direction across the whole layer.
TEST(LinearTransitionCorners, SpanTheLayerAlongTheSweep)
{
    constexpr double W = 40, H = 30;
    for (int tenth = -3600; tenth <= 7200; tenth += 75) {
        const double degrees = tenth / 10.0;
        SCOPED_TRACE(degrees);
        const double a = degrees * 0.017453292519943;
        const Point on{-std::sin(a), std::cos(a)};
        const Point along{std::cos(a), std::sin(a)};
        const LinearTransitionCorners c = linearTransitionCorners(degrees, W, H);
        const double extent = W * std::fabs(std::cos(a)) + H * std::fabs(std::sin(a));
        EXPECT_NEAR(distanceFromLine(pointOf(c.firstCorner), {0, 0}, on) +
                        distanceFromLine(pointOf(c.secondCorner), {0, 0}, on),
                    extent, 1e-9);

        const Point start = pointOf(c.startPoint);
        const Point opposite{W - start.x, H - start.y};
        EXPECT_NEAR(distanceFromLine(start, start, on), 0.0, 1e-9);
        EXPECT_NEAR(distanceFromLine(opposite, start, on), extent, 1e-9);
        // Every corner lies ahead of the start line (or on it).
        for (const Point corner : {Point{0, 0}, Point{W, 0}, Point{0, H}, Point{W, H}})
            EXPECT_GE((corner.x - start.x) * along.x + (corner.y - start.y) * along.y, -1e-9);
    }
}

} // namespace
} // namespace Orvyn
