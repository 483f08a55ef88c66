// The corners of the sweep that Slicer and Linear Wipe measure against,
// checked against the table of quarters and against the geometry they stand
// for: the whole frame lies on one side of the start line, and the first
// corner pair spans the frame's extent across the sweep.
#include "effects/common/SweepGeometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvyn {
namespace {

constexpr float W = 40, H = 30;

using Corners = std::array<float, 4>;

void expectCorners(const SweepCorners &got, Vector2f start, Corners corner, Corners corner2)
{
    EXPECT_EQ(got.startPoint.x, start.x);
    EXPECT_EQ(got.startPoint.y, start.y);
    EXPECT_EQ(got.corner, corner);
    EXPECT_EQ(got.corner2, corner2);
}

TEST(SweepGeometry, FollowsTheQuarterOfTheAngle)
{
    const Corners rising{W, 0, 0, H}, falling{0, 0, W, H};
    struct Case {
        double degrees;
        Vector2f start;
        Corners corner, corner2;
    } cases[] = {
        {0, {0, H}, rising, falling},
        {45, {0, H}, rising, falling},
        {89.99, {0, H}, rising, falling},
        {90, {W, H}, falling, rising},
        {135, {W, H}, falling, rising},
        {180, {W, 0}, rising, falling},
        {225, {W, 0}, rising, falling},
        {270, {0, 0}, falling, rising},
        {315, {0, 0}, falling, rising},
        {359.9, {0, 0}, falling, rising},
        // Whole turns either way are the same sweep.
        {-90, {0, 0}, falling, rising},
        {630, {0, 0}, falling, rising},
        {-270, {W, H}, falling, rising},
        // The smallest negative host angle (-1 / 65536 degree) reduces to a
        // float that rounds to a full turn: it is the sweep of 0.
        {-1.0 / 65536, {0, H}, rising, falling},
        {-360.0 - 1.0 / 65536, {0, H}, rising, falling},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.degrees);
        expectCorners(sweepCorners(c.degrees, W, H), c.start, c.corner, c.corner2);
    }
}

// Distances from the line through p0 along `on`, signed.
double across(double px, double py, double p0x, double p0y, double onX, double onY)
{
    return (px - p0x) * onY - (py - p0y) * onX;
}

TEST(SweepGeometry, TheFrameLiesAheadOfTheStartCornerAndSpansTheExtent)
{
    for (int tenth = -3600; tenth <= 7200; tenth += 75) {
        const double degrees = tenth / 10.0;
        SCOPED_TRACE(degrees);
        const double a = degrees * 0.017453292519943;
        const double onX = std::sin(a), onY = std::cos(a);
        const SweepCorners c = sweepCorners(degrees, W, H);
        const double extent = W * std::fabs(onY) + H * std::fabs(onX);
        EXPECT_NEAR(std::fabs(across(c.corner[0], c.corner[1], 0, 0, onX, onY)) +
                        std::fabs(across(c.corner[2], c.corner[3], 0, 0, onX, onY)),
                    extent, 1e-4);
        // Every corner on one side of the start line, the farthest one the
        // extent away.
        double low = 1e9, high = -1e9;
        for (const auto &[x, y] : {std::array<double, 2>{0, 0}, {W, 0}, {0, H}, {W, H}}) {
            const double d = across(x, y, c.startPoint.x, c.startPoint.y, onX, onY);
            low = std::min(low, d);
            high = std::max(high, d);
        }
        EXPECT_TRUE(low >= -1e-4 || high <= 1e-4) << low << " " << high;
        EXPECT_NEAR(std::max(-low, high), extent, 1e-4);
    }
    // A single pixel at 0 degrees is one pixel across.
    const SweepCorners one = sweepCorners(0, 1, 1);
    EXPECT_NEAR(std::fabs(across(one.corner[0], one.corner[1], 0, 0, 0, 1)) +
                    std::fabs(across(one.corner[2], one.corner[3], 0, 0, 0, 1)),
                1.0, 1e-9);
}

} // namespace
} // namespace Orvyn
