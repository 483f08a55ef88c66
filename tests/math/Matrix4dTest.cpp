// The 4 x 4 double matrix: storage order, products, inversion and the
// projection and placement matrices the 3-D effects build.
#include "framework/math/Matrix4d.hpp"

#include "ReferenceMath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace Orvyn {
namespace {

using testing::Column;
using testing::Rows;

// Reads the storage directly: element (r, c) lives at index 4c + r.
Rows rowsOf(const Matrix4d &m)
{
    Rows rows{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            rows[r][c] = m.elements[4 * c + r];
    return rows;
}

// The counterpart of rowsOf. It writes the storage directly, so a mistake in set() or in the
// sixteen-value constructor cannot leak into tests of other methods.
Matrix4d fromRows(const Rows &rows)
{
    Matrix4d m(false);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.elements[4 * c + r] = rows[r][c];
    return m;
}

// A tolerance of 0.0 makes this an exact comparison. The streamed row and column tell which of the
// sixteen elements failed.
void expectRowsNear(const Rows &actual, const Rows &expected, double tolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "(" << r << "," << c << ")";
}

// The fourth entry of expected is ignored, so callers may pass a whole homogeneous column or just
// three values.
void expectPointNear(const Vector3d &actual, const Column &expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected[0], tolerance);
    EXPECT_NEAR(actual.y, expected[1], tolerance);
    EXPECT_NEAR(actual.z, expected[2], tolerance);
}

// General matrices, the last with a projective bottom row.
const Rows kAffine{{{2, -1, 0.5, 3}, {0.25, 1.5, -2, -1}, {1, 0, 3, 0.5}, {0, 0, 0, 1}}};
// Differs from kAffine in the bottom row alone, which makes w depend on the point: (1, 2, 3) gives
// 0.1 - 0.4 + 0.9 + 1.2 = 1.8.
const Rows kProjective{{{2, -1, 0.5, 3}, {0.25, 1.5, -2, -1}, {1, 0, 3, 0.5}, {0.1, -0.2, 0.3, 1.2}}};
const Rows kDense{{{4, 7, 2, 3}, {0, 5, 1, 9}, {6, 8, 2, 1}, {3, 1, 4, 2}}};

// The origin isolates the translation column; the other points mix signs and sizes so that each
// column contributes.
const std::vector<Vector3d> kPoints{{0, 0, 0}, {1, 2, 3}, {-4.5, 0.25, 10}, {100, -50, 7}};

TEST(Matrix4dTest, IdentityFlagAndCopy)
{
    expectRowsNear(rowsOf(Matrix4d(true)), testing::identityRows(), 0.0);
    expectRowsNear(rowsOf(Matrix4d()), testing::identityRows(), 0.0);
    expectRowsNear(rowsOf(Matrix4d(false)), Rows{}, 0.0);

    const Matrix4d dense = fromRows(kDense);
    Matrix4d copied(true);
    // The target starts as the identity, so elements that copy() skipped would keep a wrong value.
    copied.copy(dense);
    EXPECT_EQ(copied.elements, dense.elements);
    const Matrix4d constructed(dense);
    EXPECT_EQ(constructed.elements, dense.elements);
}

TEST(Matrix4dTest, SetTakesRowsAndStoresColumns)
{
    Matrix4d m;
    m.set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Counts along the rows, so the value names its own place: row 0, column 3 holds 4 and
            // is stored at index 12.
            const double value = 1 + 4 * r + c;
            EXPECT_EQ(m.elements[4 * c + r], value);
            EXPECT_EQ(m.at(r, c), value);
        }
    }
    // The translation column of a row-given translation.
    m.set(1, 0, 0, 7, 0, 1, 0, 8, 0, 0, 1, 9, 0, 0, 0, 1);
    // The three offsets end up next to each other in storage, at 12 to 14, because the fourth
    // column is stored last.
    EXPECT_EQ(m.elements[12], 7.0);
    EXPECT_EQ(m.elements[13], 8.0);
    EXPECT_EQ(m.elements[14], 9.0);
}

TEST(Matrix4dTest, SixteenValueConstructorHonoursItsOrderFlag)
{
    const std::array<double, 16> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

    // With true the array is taken as storage and kept in its order; with false it is read row by
    // row, as set() reads its arguments. Passing the wrong flag transposes the matrix.
    const Matrix4d columns(values, true);
    EXPECT_EQ(columns.elements, values);

    const Matrix4d rows(values, false);
    Matrix4d viaSet;
    viaSet.set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(rows.elements, viaSet.elements);
    // The fourth value of the array is the end of the first row and the thirteenth starts the last
    // row. Read as columns, these two would be exchanged.
    EXPECT_EQ(rows.at(0, 3), 4.0);
    EXPECT_EQ(rows.at(3, 0), 13.0);
}

TEST(Matrix4dTest, MultiplyIsThisTimesOther)
{
    const std::vector<Rows> matrices{kAffine, kProjective, kDense};
    // Runs all nine ordered pairs, squares included. Matrix products depend on order, so swapped
    // factors would show in the mixed pairs.
    for (const Rows &a : matrices) {
        for (const Rows &b : matrices) {
            Matrix4d out(false);
            fromRows(a).multiply(fromRows(b), out);
            expectRowsNear(rowsOf(out), testing::product(a, b), 1e-12);
        }
    }

    // Translation x scale scales first: (1, 1, 1) -> (2, 2, 2) -> (12, 2, 2).
    const Matrix4d translate = fromRows(testing::translationRows(10, 0, 0));
    const Matrix4d scale = fromRows(testing::scaleRows(2, 2, 2));
    Matrix4d combined;
    translate.multiply(scale, combined);
    Vector3d p;
    // The other order would translate first and give (1 + 10) x 2 = 22 for x, so the expected 12
    // settles which factor acts first.
    combined.transformPoint(p, Vector3d(1));
    EXPECT_EQ(p.x, 12.0);
    EXPECT_EQ(p.y, 2.0);
    EXPECT_EQ(p.z, 2.0);
}

// The output may be the same object as either factor. A product written element by element
// straight into the output would read factors it had already overwritten.
TEST(Matrix4dTest, MultiplyIntoEitherFactor)
{
    const Rows expected = testing::product(kDense, kProjective);

    Matrix4d a = fromRows(kDense);
    a.multiply(fromRows(kProjective), a);
    expectRowsNear(rowsOf(a), expected, 1e-12);

    Matrix4d b = fromRows(kProjective);
    // Here the right factor is the output. It needs its own check, because a multiply that
    // buffered only its left operand would pass the case above.
    fromRows(kDense).multiply(b, b);
    expectRowsNear(rowsOf(b), expected, 1e-12);
}

// Each parameter is an invertible matrix given as rows; the test builds the Matrix4d itself and
// keeps the rows for the reference product.
class Matrix4dInvertible : public ::testing::TestWithParam<Rows> {};

TEST_P(Matrix4dInvertible, ProductWithTheInverseIsTheIdentity)
{
    const Matrix4d m = fromRows(GetParam());
    Matrix4d inverse(false);
    EXPECT_TRUE(m.invert(inverse));
    // The product is taken on both sides, with the reference arithmetic rather than
    // Matrix4d::multiply, so a fault in multiply cannot hide one in invert.
    expectRowsNear(testing::product(GetParam(), rowsOf(inverse)), testing::identityRows(), 1e-12);
    expectRowsNear(testing::product(rowsOf(inverse), GetParam()), testing::identityRows(), 1e-12);

    // In place, as the camera code inverts its screen matrix.
    Matrix4d inPlace = m;
    EXPECT_TRUE(inPlace.invert(inPlace));
    // Exact equality: inverting in place has to give the same bits as inverting into another
    // matrix, not merely a close result.
    EXPECT_EQ(inPlace.elements, inverse.elements);
}

// The last case turns and then mirrors and stretches unevenly. Its determinant is 2 x 0.5 x -4 =
// -4, so a negative determinant must be accepted as invertible.
INSTANTIATE_TEST_SUITE_P(
    Cases, Matrix4dInvertible,
    ::testing::Values(kAffine, kProjective, kDense, testing::identityRows(),
                      testing::translationRows(-3, 4, 5),
                      testing::product(testing::axisAngleRows(1, 2, 3, 0.7),
                                       testing::scaleRows(2, 0.5, -4))));

TEST(Matrix4dTest, SingularMatricesInvertToTheIdentityAndFail)
{
    // All zero, and a rank-three matrix whose determinant is exactly 0.
    const Rows repeatedRow{{{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}, {0, 0, 0, 1}}};
    for (const Rows &rows : {Rows{}, repeatedRow}) {
        // The output starts as an unrelated matrix, so finding the identity afterwards proves that
        // the failing invert wrote it. Callers who ignore the result get a matrix that changes
        // nothing.
        Matrix4d out = fromRows(kDense);
        EXPECT_FALSE(fromRows(rows).invert(out));
        EXPECT_EQ(out.elements, Matrix4d(true).elements);
    }
}

TEST(Matrix4dTest, RotationFromQuaternion)
{
    // A quarter turn about z takes x to y.
    const double half = std::numbers::sqrt2 / 2.0;
    // Starts from all zeros, so the 1 in the bottom right corner must be written by the call too.
    Matrix4d m(false);
    // A quaternion holds half the angle: for 90 degrees both sin 45 and cos 45 are sqrt(2)/2,
    // which is why z and w are equal.
    m.makeRotationFromQuaternion(Quaternion(0, 0, half, half));
    expectRowsNear(rowsOf(m), testing::axisAngleRows(0, 0, 1, std::numbers::pi / 2), 1e-15);

    // A general axis and angle against Rodrigues' formula.
    const double angle = 1.1;
    // Normalises the axis (1, -2, 3), whose squared length is 1 + 4 + 9 = 14. The quaternion must
    // have unit length to stand for a pure rotation.
    const double ax = 1 / std::sqrt(14.0), ay = -2 / std::sqrt(14.0), az = 3 / std::sqrt(14.0);
    const double s = std::sin(angle / 2);
    m.makeRotationFromQuaternion(Quaternion(ax * s, ay * s, az * s, std::cos(angle / 2)));
    expectRowsNear(rowsOf(m), testing::axisAngleRows(1, -2, 3, angle), 1e-15);

    // The zero quaternion (what Euler order 0 gives) is the identity.
    m.makeRotationFromQuaternion(Quaternion(0, 0, 0, 0));
    // The matrix still holds the general rotation from the step above, so the identity cannot be
    // left over from construction.
    expectRowsNear(rowsOf(m), testing::identityRows(), 0.0);
}

// One placement for the compose tests. The angle is in radians, and the axis may have any length
// but zero, since the helpers normalise it.
struct PlacementCase {
    Vector3d pivot;
    Vector3d position;
    Vector3d axis;
    double angle;
    Vector3d scale;
};

// Folds the division by the axis length into the sine factor, so the result is a unit quaternion.
// A zero axis would divide by zero. For (0, 0, 1) and pi/2 it gives about (0, 0, 0.7071, 0.7071).
Quaternion axisAngleQuaternion(const Vector3d &axis, double angle)
{
    const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    const double s = std::sin(angle / 2) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

// The first two turn about a pivot that stays in place, with and without uneven scale. The third
// mirrors y, the fourth uses a slanted axis, and the last has its pivot at the origin, where both
// compose methods must agree.
const std::vector<PlacementCase> kPlacements{
    {{10, 0, 0}, {10, 0, 0}, {0, 0, 1}, std::numbers::pi / 2, {1, 1, 1}},
    {{10, 0, 0}, {10, 0, 0}, {0, 0, 1}, std::numbers::pi / 2, {2, 3, 0.5}},
    {{-3, 4, 5}, {1, 2, 3}, {1, 1, 0}, 0.4, {1, -2, 1}},
    {{0.5, 0.5, -0.5}, {0, 0, 0}, {1, -2, 3}, 2.5, {0.25, 1, 4}},
    {{0, 0, 0}, {7, -8, 9}, {0, 1, 0}, -1.0, {1.5, 1.5, 1.5}},
};

TEST(Matrix4dTest, ComposeAboutPivotQuarterTurn)
{
    Matrix4d m;
    m.composeAboutPivot({10, 0, 0}, {10, 0, 0},
                        axisAngleQuaternion({0, 0, 1}, std::numbers::pi / 2), Vector3d(1));
    Vector3d p;
    // The point is 10 to the right of the pivot; the quarter turn carries that offset to (0, 10,
    // 0), and adding the position gives (10, 10, 0).
    m.transformPoint(p, {20, 0, 0});
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 10.0, 1e-12);
    EXPECT_NEAR(p.z, 0.0, 1e-12);
}

TEST(Matrix4dTest, ComposeAboutPivotMapsThroughThePivot)
{
    for (const PlacementCase &c : kPlacements) {
        Matrix4d m;
        m.composeAboutPivot(c.pivot, c.position, axisAngleQuaternion(c.axis, c.angle), c.scale);
        // position + R S (p - pivot)
        const Rows expected = testing::product(
            testing::product(testing::translationRows(c.position.x, c.position.y, c.position.z),
                             testing::axisAngleRows(c.axis.x, c.axis.y, c.axis.z, c.angle)),
            testing::product(testing::scaleRows(c.scale.x, c.scale.y, c.scale.z),
                             testing::translationRows(-c.pivot.x, -c.pivot.y, -c.pivot.z)));
        expectRowsNear(rowsOf(m), expected, 1e-12);
        for (const Vector3d &p : kPoints) {
            Vector3d actual;
            m.transformPoint(actual, p);
            // Looser than the check on the elements, because coordinates as large as 100 magnify
            // the rounding error of each element.
            expectPointNear(actual, testing::apply(expected, {p.x, p.y, p.z, 1}), 1e-10);
        }
    }
}

TEST(Matrix4dTest, ComposeIsTranslationRotationScale)
{
    for (const PlacementCase &c : kPlacements) {
        // Starting from the zero matrix shows that compose fills in the bottom row as well; with
        // an identity start a missing 1 would go unnoticed.
        Matrix4d m(false);
        m.compose(c.position, axisAngleQuaternion(c.axis, c.angle), c.scale);
        const Rows expected = testing::product(
            testing::product(testing::translationRows(c.position.x, c.position.y, c.position.z),
                             testing::axisAngleRows(c.axis.x, c.axis.y, c.axis.z, c.angle)),
            testing::scaleRows(c.scale.x, c.scale.y, c.scale.z));
        expectRowsNear(rowsOf(m), expected, 1e-12);
    }
}

TEST(Matrix4dTest, ScreenMatrixFlipsYAndZAboutTheCentre)
{
    const Matrix4d screen = Matrix4d::screenMatrix(1920, 1080);
    struct Case {
        Vector3d in;
        Vector3d out;
    };
    // The centre of a 1920 x 1080 screen is (960, 540), so (100, 900, 0.5) becomes (100 - 960, 540
    // - 900, -0.5) = (-860, -360, -0.5). These numbers are exact in binary and need no tolerance.
    for (const Case &c : {Case{{0, 0, 0}, {-960, 540, 0}},
                          Case{{1920, 1080, 5}, {960, -540, -5}},
                          Case{{960, 540, -2}, {0, 0, 2}},
                          Case{{100, 900, 0.5}, {-860, -360, -0.5}}}) {
        Vector3d p;
        screen.transformPoint(p, c.in);
        EXPECT_EQ(p.x, c.out.x);
        EXPECT_EQ(p.y, c.out.y);
        EXPECT_EQ(p.z, c.out.z);
    }
    // A plain affine matrix: bottom row (0, 0, 0, 1).
    EXPECT_EQ(screen.at(3, 0), 0.0);
    EXPECT_EQ(screen.at(3, 3), 1.0);
}

TEST(Matrix4dTest, PerspectiveIsTheFrustumMatrix)
{
    // Bottom comes before top here, as in makePerspective; Matrix4f::makeOrthographic takes top
    // before bottom, so the argument lists are not interchangeable.
    struct Frustum {
        double left, right, bottom, top, zNear, zFar;
    };
    for (const Frustum &f : {Frustum{-1, 1, -1, 1, 1, 100}, Frustum{-2, 3, -0.5, 1.5, 0.1, 50},
                             Frustum{-960, 960, -540, 540, 1000, 5000}}) {
        // Starts as the identity, whose last diagonal element is 1. A perspective matrix needs 0
        // there, so the call has to clear it.
        Matrix4d m(true);
        m.makePerspective(f.left, f.right, f.bottom, f.top, f.zNear, f.zFar);

        Rows expected{};
        expected[0][0] = 2 * f.zNear / (f.right - f.left);
        expected[1][1] = 2 * f.zNear / (f.top - f.bottom);
        // These terms vanish for a symmetric frustum. The second case reaches them: (3 - 2) / (3 +
        // 2) = 0.2 horizontally and (1.5 - 0.5) / (1.5 + 0.5) = 0.5 vertically.
        expected[0][2] = (f.right + f.left) / (f.right - f.left);
        expected[1][2] = (f.top + f.bottom) / (f.top - f.bottom);
        expected[2][2] = -(f.zFar + f.zNear) / (f.zFar - f.zNear);
        expected[2][3] = -2 * f.zFar * f.zNear / (f.zFar - f.zNear);
        // Makes w equal to -z, the distance in front of the eye, so the later division by w
        // shrinks distant things.
        expected[3][2] = -1;
        expectRowsNear(rowsOf(m), expected, 1e-15);

        // The near plane's corners land on the corners of the unit cube and
        // the far plane's centre on z = 1.
        Vector3d p;
        m.projectPoint(p, {f.right, f.top, -f.zNear});
        expectPointNear(p, {1, 1, -1}, 1e-12);
        m.projectPoint(p, {f.left, f.bottom, -f.zNear});
        expectPointNear(p, {-1, -1, -1}, 1e-12);
        // The frustum widens in proportion to distance, so the near rectangle's centre has to be
        // scaled by this ratio to stay on the same line of sight at the far plane.
        const double farScale = f.zFar / f.zNear;
        m.projectPoint(p, {(f.left + f.right) / 2 * farScale, (f.bottom + f.top) / 2 * farScale,
                           -f.zFar});
        expectPointNear(p, {0, 0, 1}, 1e-9);
    }
}

TEST(Matrix4dTest, TranslateLocalMovesAlongTheMatrixOwnAxes)
{
    for (const Rows &rows : {kAffine, kProjective, kDense}) {
        Matrix4d m = fromRows(rows);
        // The offset is multiplied on the right, so it passes through the matrix's own scale and
        // rotation. For kAffine the x translation becomes 3 + 2 x 2 + 1 x 3 + 0.5 x 0.5 = 10.25,
        // not 3 + 2.
        m.translateLocal(2, -3, 0.5);
        expectRowsNear(rowsOf(m),
                       testing::product(rows, testing::translationRows(2, -3, 0.5)), 1e-12);
    }
}

TEST(Matrix4dTest, TransformIsTheMatrixTimesTheVector)
{
    const Matrix4d m = fromRows(kProjective);
    // With w = 0 the translation drops out and the first vector picks the first column; the second
    // picks the last column. The other two mix all four.
    for (const Column &v : {Column{1, 0, 0, 0}, Column{0, 0, 0, 1}, Column{1, -2, 3, 0.5},
                            Column{-4, 8, 0.25, 2}}) {
        Vector4d out;
        m.transform(out, Vector4d(v[0], v[1], v[2], v[3]));
        const Column expected = testing::apply(kProjective, v);
        EXPECT_NEAR(out.x, expected[0], 1e-12);
        EXPECT_NEAR(out.y, expected[1], 1e-12);
        EXPECT_NEAR(out.z, expected[2], 1e-12);
        EXPECT_NEAR(out.w, expected[3], 1e-12);
        // xyz() drops w without dividing by it. The third vector shows this, as its w comes out as
        // 2.
        const Vector3d xyz = out.xyz();
        EXPECT_EQ(xyz.x, out.x);
        EXPECT_EQ(xyz.y, out.y);
        EXPECT_EQ(xyz.z, out.z);
    }
}

TEST(Matrix4dTest, ProjectPointDividesByWAndTransformPointDoesNot)
{
    const Matrix4d m = fromRows(kProjective);
    for (const Vector3d &p : kPoints) {
        const Column h = testing::apply(kProjective, {p.x, p.y, p.z, 1});
        // Guards the test data: with w equal to 1 the two methods would return the same point and
        // the comparison would prove nothing.
        ASSERT_NE(h[3], 1.0);

        Vector3d transformed;
        m.transformPoint(transformed, p);
        expectPointNear(transformed, h, 1e-12);

        Vector3d projected;
        EXPECT_TRUE(m.projectPoint(projected, p));
        // The trailing 1 only fills the column; expectPointNear does not look at it.
        expectPointNear(projected, {h[0] / h[3], h[1] / h[3], h[2] / h[3], 1}, 1e-12);
    }
}

// A point whose w is 0 (in the plane of the eye) or not finite (a matrix that
// overflowed) has no projection: it is reported and left out, never divided.
TEST(Matrix4dTest, ProjectPointLeavesOutAPointWithoutAProjection)
{
    // Each row reaches a different unusable w: zero off the axis, zero at the origin, infinity,
    // and not-a-number. In the last case x is 0, yet NaN x 0 is still NaN, so w is spoiled even
    // there.
    const struct {
        const char *name;
        Rows rows;
        Vector3d point;
    } cases[] = {
        // The frustum's w is -z: the eye's plane is z = 0.
        {"in the eye's plane", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, -2}, {0, 0, -1, 0}}}, {3, -2, 0}},
        {"at the eye", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, -2}, {0, 0, -1, 0}}}, {0, 0, 0}},
        {"infinite w", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, INFINITY}}}, {1, 1, 1}},
        {"w not a number", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {NAN, 0, 0, 1}}}, {0, 1, 1}},
    };
    for (const auto &c : cases) {
        // Recognisable values in the output show that a failed projection leaves the caller's
        // point as it was, so the caller must check the result before using it.
        Vector3d out(7, 8, 9);
        EXPECT_FALSE(fromRows(c.rows).projectPoint(out, c.point)) << c.name;
        EXPECT_EQ(out.x, 7.0) << c.name;
        EXPECT_EQ(out.y, 8.0) << c.name;
        EXPECT_EQ(out.z, 9.0) << c.name;
    }
}

TEST(Vector3dTest, ConstructorsAndScaling)
{
    const Vector3d all(2.5);
    EXPECT_EQ(all.x, 2.5);
    EXPECT_EQ(all.y, 2.5);
    EXPECT_EQ(all.z, 2.5);
    EXPECT_TRUE(Vector3d().isZero());
    // Negative zero compares equal to zero, so a sign left over from arithmetic does not matter.
    EXPECT_TRUE(Vector3d(0.0, -0.0, 0.0).isZero());
    // The test is exact, without a tolerance. A check on the squared length would fail here, since
    // 1e-300 squared underflows to 0.
    EXPECT_FALSE(Vector3d(0, 0, 1e-300).isZero());

    Vector3d v(1, -2, 3);
    v *= -1.5;
    EXPECT_EQ(v.x, -1.5);
    EXPECT_EQ(v.y, 3.0);
    EXPECT_EQ(v.z, -4.5);
    v.set(7, 8, 9);
    EXPECT_EQ(v.x, 7.0);
    EXPECT_EQ(v.y, 8.0);
    EXPECT_EQ(v.z, 9.0);
}

} // namespace
} // namespace Orvyn
