// 2-D affine transforms: inversion (with its singular cut-off), composition
// order and the placement built from rotation, scale and translation.
#include "framework/math/Affine2D.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

namespace Orvyn {
namespace {

// Checks Affine2D against plain arithmetic written out here. make() builds a transform from six
// elements, stored as two rows of three, and apply() maps a point through them, so products,
// inverses and placements can be compared by where they send points. The parameterized suites
// cover transforms on either side of the singular cut-off and a range of placements. Most
// comparisons allow for rounding; exact ones are kept for results that must match bit for bit.
constexpr double kDegree = 0.017453292519943;
using Elements = std::array<double, 6>;

// The false flag only gives a zeroed start; all six elements are then replaced as given, so
// singular transforms can be built too.
Affine2D make(const Elements &e)
{
    Affine2D t(false);
    t.e = e;
    return t;
}

// x' = e0 x + e1 y + e2, y' = e3 x + e4 y + e5.
Vector2d apply(const Affine2D &t, const Vector2d &p)
{
    return {t.e[0] * p.x + t.e[1] * p.y + t.e[2], t.e[3] * p.x + t.e[4] * p.y + t.e[5]};
}

constexpr Elements kIdentity{1, 0, 0, 0, 1, 0};

// The first three points are not on one line, so they alone determine an affine map; the other two
// add fractions, a negative and large coordinates.
const std::vector<Vector2d> kPoints{{0, 0}, {1, 0}, {0, 1}, {-37.5, 12.25}, {1920, 1080}};

void expectIdentity(const Affine2D &t, double tolerance)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(t.e[i], kIdentity[i], tolerance) << "element " << i;
}

TEST(Affine2DTest, IdentityFlag)
{
    EXPECT_EQ(Affine2D(true).e, kIdentity);
    EXPECT_EQ(Affine2D(false).e, (Elements{}));
    EXPECT_EQ(Affine2D().e, kIdentity);

    Affine2D copy(false);
    // The target starts as all zeros and the source has six different non-zero values, so an
    // element that was skipped or swapped would show.
    copy.copyFrom(make({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(copy.e, (Elements{1, 2, 3, 4, 5, 6}));
}

class Affine2DInvertible : public ::testing::TestWithParam<Elements> {};

TEST_P(Affine2DInvertible, ProductWithTheInverseIsTheIdentity)
{
    const Affine2D t = make(GetParam());
    EXPECT_TRUE(t.invertible());
    const Affine2D inverse = t.inverted();

    Affine2D left = t;
    left.multiply(inverse);
    expectIdentity(left, 1e-9);

    Affine2D right = inverse;
    right.multiply(t);
    expectIdentity(right, 1e-9);

    for (const Vector2d &p : kPoints) {
        // The tolerance is wider than for the products because a small determinant magnifies
        // rounding. With e0 = 1e-6 and e2 = 2, x = 1920 maps to 2.00192, and the inverse
        // multiplies the rounding error of that by a million.
        const Vector2d back = apply(inverse, apply(t, p));
        EXPECT_NEAR(back.x, p.x, 1e-8);
        EXPECT_NEAR(back.y, p.y, 1e-8);
    }
}

// The determinant is e0 e4 - e1 e3, and the translation plays no part in it. The second case gives
// 3 + 0.15 = 3.15, the fourth -12 - 2 = -14, so negative determinants must invert as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, Affine2DInvertible,
    ::testing::Values(Elements{1, 0, 0, 0, 1, 0},
                      Elements{2, 0.5, 10, -0.3, 1.5, -4},
                      Elements{0, -1, 7, 1, 0, 3},
                      Elements{-3, 2, 0.25, 1, 4, 100},
                      Elements{0.01, 0, 5, 0, 0.2, -5},
                      // A determinant of exactly +-1e-6 is still inverted.
                      Elements{1e-6, 0, 2, 0, 1, 0},
                      Elements{-1e-6, 0, 2, 0, 1, -3}));

class Affine2DNearlySingular : public ::testing::TestWithParam<Elements> {};

// Below the cut-off the result is the whole identity, with the translation dropped as well. It
// looks the same as a genuine identity inverse, so a caller that needs to know must ask
// invertible().
TEST_P(Affine2DNearlySingular, InvertsToTheIdentity)
{
    EXPECT_FALSE(make(GetParam()).invertible());
    EXPECT_EQ(make(GetParam()).inverted().e, kIdentity);
}

// The cut-off compares the size of the determinant, not its sign or the size of the elements: {1,
// 2, 5, 2, 4, 6} is rejected because 1 * 4 - 2 * 2 = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Affine2DNearlySingular,
    ::testing::Values(Elements{1e-4, 0, 3, 0, 1e-4, 4},   // d = 1e-8
                      Elements{-1e-4, 0, 3, 0, 1e-4, 4},  // d = -1e-8
                      Elements{0, 0, 0, 0, 0, 0},
                      Elements{1, 2, 5, 2, 4, 6},         // rank one, d = 0
                      Elements{1e-3, 0, 0, 0, 9.99e-4, 0} // just below 1e-6
                      ));

TEST(Affine2DTest, MultiplyAppliesTheOtherTransformFirst)
{
    const Affine2D shift = make({1, 0, 5, 0, 1, 0});       // + (5, 0)
    const Affine2D quarterTurn = make({0, -1, 0, 1, 0, 0}); // (x, y) -> (-y, x)

    // a.multiply(b) makes a the product a b, so b acts on the point first: (1, 0) turns to (0, 1),
    // then shifts to (5, 1).
    Affine2D turnThenShift = shift;
    turnThenShift.multiply(quarterTurn);
    const Vector2d a = apply(turnThenShift, {1, 0});
    EXPECT_EQ(a.x, 5.0);
    EXPECT_EQ(a.y, 1.0);

    // The other order shifts (1, 0) to (6, 0), then turns it to (0, 6).
    Affine2D shiftThenTurn = quarterTurn;
    shiftThenTurn.multiply(shift);
    const Vector2d b = apply(shiftThenTurn, {1, 0});
    EXPECT_EQ(b.x, 0.0);
    EXPECT_EQ(b.y, 6.0);
}

TEST(Affine2DTest, ProductMapsLikeTheTwoTransformsInTurn)
{
    const std::vector<Affine2D> transforms{make({2, 0.5, 10, -0.3, 1.5, -4}),
                                           make({0, -1, 7, 1, 0, 3}),
                                           make({-3, 2, 0.25, 1, 4, 100})};
    for (const Affine2D &a : transforms) {
        for (const Affine2D &b : transforms) {
            Affine2D ab = a;
            ab.multiply(b);
            for (const Vector2d &p : kPoints) {
                const Vector2d expected = apply(a, apply(b, p));
                const Vector2d actual = apply(ab, p);
                EXPECT_NEAR(actual.x, expected.x, 1e-9);
                EXPECT_NEAR(actual.y, expected.y, 1e-9);
            }
        }
    }
}

// Here the argument is the object being changed, so multiply must not read elements it has already
// overwritten. The new e0 is 2 * 2 + 0.5 * -0.3 = 3.85; using it in place of the old 2 would make
// e1 2.675 instead of 1.75.
TEST(Affine2DTest, MultiplyByItselfSquares)
{
    Affine2D t = make({2, 0.5, 10, -0.3, 1.5, -4});
    const Affine2D original = t;
    t.multiply(t);
    for (const Vector2d &p : kPoints) {
        const Vector2d expected = apply(original, apply(original, p));
        const Vector2d actual = apply(t, p);
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
    }
}

struct PlacementCase {
    Vector2d anchor;
    Vector2d translation;
    Vector2d scale;
    double degrees;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase; without it a failing case is printed as raw bytes.
void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << "anchor (" << c.anchor.x << ", " << c.anchor.y << ") translation ("
        << c.translation.x << ", " << c.translation.y << ") scale (" << c.scale.x << ", "
        << c.scale.y << ") " << c.degrees << " degrees";
}

class Affine2DPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Affine2DPlacement, MapsAPointToRotatedScaledOffsetFromTheAnchor)
{
    const PlacementCase &c = GetParam();
    // Starts from all zeros, so an element the builder failed to write would not pass for an
    // identity value.
    Affine2D placement(false);
    Affine2D::fromRotationScaleTranslation(placement, c.anchor, c.translation, c.scale,
                                           c.degrees);

    const double r = c.degrees * kDegree;
    std::vector<Vector2d> points = kPoints;
    // The anchor has zero offset, so it must land on the translation whatever the rotation and
    // scale. In the second case its neighbour (6, -3) gives u = 2, v = 0 and lands near (0, 2)
    // after the 90 degree turn.
    points.push_back(c.anchor);
    points.push_back(c.anchor + Vector2d(1, 0));
    for (const Vector2d &p : points) {
        // R S (p - anchor) + translation.
        const double u = c.scale.x * (p.x - c.anchor.x);
        // Scaling comes before the rotation, along the unrotated axes; with unequal factors the
        // reverse order would give another result.
        const double v = c.scale.y * (p.y - c.anchor.y);
        const Vector2d expected(std::cos(r) * u - std::sin(r) * v + c.translation.x,
                                std::sin(r) * u + std::cos(r) * v + c.translation.y);
        const Vector2d actual = apply(placement, p);
        EXPECT_NEAR(actual.x, expected.x, 1e-9) << p.x << "," << p.y;
        EXPECT_NEAR(actual.y, expected.y, 1e-9) << p.x << "," << p.y;
    }
}

// The first case reduces to a shift by (20, 20), the fourth mirrors x before turning, and in the
// last the anchor equals the translation, so that point stays fixed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Affine2DPlacement,
    ::testing::Values(PlacementCase{{10, 20}, {30, 40}, {1, 1}, 0},
                      PlacementCase{{5, -3}, {0, 0}, {2, 0.5}, 90},
                      PlacementCase{{100, 50}, {120, 40}, {1.5, 1.5}, 30},
                      PlacementCase{{0, 0}, {7, 8}, {-1, 1}, -45},
                      PlacementCase{{640, 360}, {640, 360}, {0.25, 3}, 270}));

// kDegree is pi / 180 cut after 15 decimals, a difference too small for the 1e-9 tolerance above
// to notice, so this compares exactly. The cosine is what reveals it: about 2.7e-14 at 90 degrees,
// against about 6e-17 with the full factor. Right angles are therefore not snapped to zero.
TEST(Affine2DTest, PlacementUsesTheTruncatedDegreeFactor)
{
    Affine2D placement;
    Affine2D::fromRotationScaleTranslation(placement, {0, 0}, {0, 0}, {1, 1}, 90);
    EXPECT_EQ(placement.e[0], std::cos(90 * kDegree));
    EXPECT_EQ(placement.e[3], std::sin(90 * kDegree));
    EXPECT_NE(placement.e[0], 0.0);
}

} // namespace
} // namespace Orvyn
