// Colour, 2-vector and pixel size: the small values the parameter readers
// hand to the effects.
#include "framework/math/Color4.hpp"
#include "framework/math/PixelSize.hpp"
#include "framework/math/Vector2d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

namespace Orvyn {
namespace {

// Has fewer digits than a double can hold. Expectations use this value rather than pi / 180,
// because the exact comparisons below depend on the same rounding.
constexpr double kDegree = 0.017453292519943;

TEST(Color4Test, DefaultsToOpaqueWhiteAndSetReplacesAllFour)
{
    Color4 colour;
    EXPECT_EQ(colour.r, 1.0);
    EXPECT_EQ(colour.g, 1.0);
    EXPECT_EQ(colour.b, 1.0);
    EXPECT_EQ(colour.a, 1.0);

    // Four different values, so two exchanged channels would be noticed.
    colour.set(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(colour.r, 0.1);
    EXPECT_EQ(colour.g, 0.2);
    EXPECT_EQ(colour.b, 0.3);
    EXPECT_EQ(colour.a, 0.4);
}

TEST(Vector2dTest, ArithmeticIsComponentWise)
{
    const Vector2d a(3.0, -2.0);
    const Vector2d b(0.5, 4.0);

    const Vector2d sum = a + b;
    const Vector2d difference = a - b;
    // Multiplying two vectors works per component and is not a dot product: 3 x 0.5 = 1.5 and -2 x
    // 4 = -8.
    const Vector2d product = a * b;
    const Vector2d scaled = a * 2.5;
    EXPECT_EQ(sum.x, 3.5);
    EXPECT_EQ(sum.y, 2.0);
    EXPECT_EQ(difference.x, 2.5);
    EXPECT_EQ(difference.y, -6.0);
    EXPECT_EQ(product.x, 1.5);
    EXPECT_EQ(product.y, -8.0);
    EXPECT_EQ(scaled.x, 7.5);
    EXPECT_EQ(scaled.y, -5.0);

    Vector2d accumulated = a;
    // Adding twice shows that the operator changes its left side: x goes 3, 3.5, 4 and y goes -2,
    // 2, 6.
    accumulated += b;
    accumulated += b;
    EXPECT_EQ(accumulated.x, 4.0);
    EXPECT_EQ(accumulated.y, 6.0);

    Vector2d unset;
    EXPECT_EQ(unset.x, 0.0);
    EXPECT_EQ(unset.y, 0.0);
    unset.set(-1.0, 9.0);
    EXPECT_EQ(unset.x, -1.0);
    EXPECT_EQ(unset.y, 9.0);
}

TEST(Vector2dTest, QuarterTurnUsesTheTruncatedDegreeFactor)
{
    Vector2d v(1.0, 0.0);
    // Starting from (1, 0) leaves the bare cosine in x and the bare sine in y, which allows exact
    // comparison.
    v.rotate(90.0);
    // 90 x 0.017453292519943 falls short of pi/2 by about 2.7e-14, so the
    // turned vector is not exactly (0, 1), nor what pi/180 would give.
    EXPECT_EQ(v.x, std::cos(90.0 * kDegree));
    EXPECT_EQ(v.y, std::sin(90.0 * kDegree));
    EXPECT_GT(v.x, 1e-14);
    // With the full value of pi the cosine would be about 6e-17, far below the bound above, so the
    // two factors cannot be confused.
    EXPECT_NE(v.x, std::cos(std::numbers::pi / 2.0));
}

// A point, the centre it turns about, the angle in degrees and where it should land.
struct RotationCase {
    Vector2d point;
    Vector2d centre;
    double degrees;
    Vector2d expected;
};

void PrintTo(const RotationCase &c, std::ostream *os)
{
    *os << "(" << c.point.x << ", " << c.point.y << ") by " << c.degrees << " about ("
        << c.centre.x << ", " << c.centre.y << ")";
}

class Vector2dRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(Vector2dRotation, TurnsCounterClockwiseAboutTheCentre)
{
    const RotationCase &c = GetParam();
    // The parameter is const and rotateAround changes the vector in place, so the test works on a
    // copy.
    Vector2d v = c.point;
    v.rotateAround(c.degrees, c.centre);
    EXPECT_NEAR(v.x, c.expected.x, 1e-9);
    EXPECT_NEAR(v.y, c.expected.y, 1e-9);

    // rotate is rotateAround the origin.
    if (c.centre.x == 0.0 && c.centre.y == 0.0) {
        Vector2d w = c.point;
        w.rotate(c.degrees);
        EXPECT_EQ(w.x, v.x);
        EXPECT_EQ(w.y, v.y);
    }
}

// For (11, 0) about (10, 5) the offset (1, -5) turns by 90 degrees into (5, 1), and adding the
// centre gives (15, 6). A point on its own centre must stay put at any angle, and negative angles
// turn clockwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vector2dRotation,
    ::testing::Values(
        RotationCase{{1, 0}, {0, 0}, 90, {0, 1}},
        RotationCase{{2, 3}, {0, 0}, 180, {-2, -3}},
        RotationCase{{1, 1}, {0, 0}, 45, {0, std::numbers::sqrt2}},
        RotationCase{{0, 1}, {0, 0}, -90, {1, 0}},
        RotationCase{{3, 4}, {0, 0}, 360, {3, 4}},
        RotationCase{{11, 0}, {10, 5}, 90, {15, 6}},
        RotationCase{{10, 5}, {10, 5}, 33, {10, 5}},
        RotationCase{{-4, 2}, {1, 1}, 270, {2, 6}},
        RotationCase{{7, -3}, {2, 2}, -180, {-3, 7}}));

TEST(Vector2dTest, ZeroDegreesLeavesTheValuesBitForBit)
{
    Vector2d v(0.1, -1e300);
    v.rotate(0.0);
    EXPECT_EQ(v.x, 0.1);
    EXPECT_EQ(v.y, -1e300);

    // Going through the centre would lose the point entirely here
    // (0.1 - 1e20 + 1e20 is 0); an angle of zero must not move it at all.
    Vector2d point(0.1, 0.2);
    point.rotateAround(0.0, Vector2d(1e20, -1e20));
    EXPECT_EQ(point.x, 0.1);
    EXPECT_EQ(point.y, 0.2);
    // Negative zero counts as zero as well, so a sign on the angle must not send the point through
    // the centre.
    point.rotateAround(-0.0, Vector2d(1e20, -1e20));
    EXPECT_EQ(point.x, 0.1);
    EXPECT_EQ(point.y, 0.2);
}

TEST(Vector2dTest, NearlyEqualsIncludesTheToleranceItself)
{
    const Vector2d a(1.0, 2.0);
    // The difference is exactly 0.5, a value binary can hold, so this distinguishes "at most" from
    // "less than".
    EXPECT_TRUE(a.nearlyEquals(Vector2d(1.5, 2.0), 0.5));
    EXPECT_TRUE(a.nearlyEquals(Vector2d(0.5, 1.5), 0.5));
    EXPECT_FALSE(a.nearlyEquals(Vector2d(1.5, 2.0), 0.25));
    EXPECT_FALSE(a.nearlyEquals(Vector2d(1.0, 2.75), 0.5));
    EXPECT_FALSE(a.nearlyEquals(Vector2d(1.0, 1.25), 0.5));
    // A vector equals itself even with no tolerance, which again needs the limit to be included.
    EXPECT_TRUE(a.nearlyEquals(a, 0.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so the check must ask whether the difference is within the
    // tolerance. Asking whether it exceeds the tolerance would let NaN pass as equal.
    EXPECT_FALSE(a.nearlyEquals(Vector2d(nan, 2.0), 1.0));
}

TEST(PixelSizeTest, DiffersWhenEitherDimensionDiffers)
{
    // The first two cases change one dimension by a single pixel, so a comparison that looked at
    // the width or the height alone would miss one of them.
    EXPECT_TRUE(PixelSize(640, 360) != PixelSize(640, 361));
    EXPECT_TRUE(PixelSize(641, 360) != PixelSize(640, 360));
    // Sizes are compared as plain numbers: a negative width is not treated as empty and so differs
    // from 0.
    EXPECT_TRUE(PixelSize(-1, 0) != PixelSize(0, 0));
    EXPECT_FALSE(PixelSize(640, 360) != PixelSize(640, 360));

    const PixelSize original(1920, 1080);
    const PixelSize copy = original;
    EXPECT_FALSE(copy != original);
}

} // namespace
} // namespace Orvyn
