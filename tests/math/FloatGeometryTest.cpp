// The single-precision vector, rectangle and orthographic matrix used by
// float layouts.
#include "framework/math/Matrix4f.hpp"
#include "framework/math/Rectf.hpp"
#include "framework/math/Vector2f.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

namespace Orvyn {
namespace {

// One pair of points and the expected answer. The same answer has to hold with the points swapped.
struct NotEqualsCase {
    Vector2f a;
    Vector2f b;
    bool differ;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Nine significant
// digits tell any two floats apart, so 100.0001f is not shown as a plain 100.
void PrintTo(const NotEqualsCase &c, std::ostream *os)
{
    *os << std::setprecision(9) << "(" << c.a.x << ", " << c.a.y << ") vs (" << c.b.x << ", "
        << c.b.y << ")";
}

class Vector2fNotEquals : public ::testing::TestWithParam<NotEqualsCase> {};

TEST_P(Vector2fNotEquals, ComparesEachComponentWithinAMillionth)
{
    const NotEqualsCase &c = GetParam();
    EXPECT_EQ(c.a.notEquals(c.b), c.differ);
    // The swapped call catches a comparison that forgets the absolute value: a signed difference
    // would pass one way round and fail the other.
    EXPECT_EQ(c.b.notEquals(c.a), c.differ);
}

// The tolerance is absolute: 5e-7 and -9e-7 lie inside it, 2e-6 on either axis and in either
// direction lies outside. Floats near 100 are about 7.6e-6 apart, so at that size two distinct
// values already count as different.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vector2fNotEquals,
    ::testing::Values(NotEqualsCase{{0, 0}, {0, 0}, false},
                      NotEqualsCase{{0, 0}, {5e-7f, 0}, false},
                      NotEqualsCase{{0, 0}, {0, -9e-7f}, false},
                      NotEqualsCase{{0, 0}, {2e-6f, 0}, true},
                      NotEqualsCase{{0, 0}, {0, -2e-6f}, true},
                      NotEqualsCase{{3, 4}, {3, 4.5f}, true},
                      NotEqualsCase{{100, 100}, {100.0001f, 100}, true}));

TEST(Vector2fTest, SumAndCopy)
{
    // The inputs and sums are exact in binary, so the results can be compared without a tolerance.
    const Vector2f sum = Vector2f(1.5f, -2) + Vector2f(0.25f, 4);
    EXPECT_EQ(sum.x, 1.75f);
    EXPECT_EQ(sum.y, 2.0f);
    const Vector2f copy = sum;
    EXPECT_FALSE(copy.notEquals(sum));
}

TEST(RectfTest, AccessorsFromEitherConstructor)
{
    // The second vector is a size, not the opposite corner: the maximum x is 10 + 300 = 310 and
    // the maximum y is 20 + 400 = 420.
    for (const Rectf &r : {Rectf(10, 20, 300, 400), Rectf(Vector2f(10, 20), Vector2f(300, 400))}) {
        EXPECT_EQ(r.minX(), 10.0f);
        EXPECT_EQ(r.minY(), 20.0f);
        EXPECT_EQ(r.maxX(), 310.0f);
        EXPECT_EQ(r.maxY(), 420.0f);
        EXPECT_EQ(r.origin().x, 10.0f);
        EXPECT_EQ(r.origin().y, 20.0f);
        EXPECT_EQ(r.width, 300.0f);
        EXPECT_EQ(r.height, 400.0f);
    }

    // All four fields start non-zero, so a field that clear() missed would show up.
    Rectf r(-5, -6, 7, 8);
    r.clear();
    const Rectf zero;
    for (const Rectf &cleared : {r, zero}) {
        EXPECT_EQ(cleared.x, 0.0f);
        EXPECT_EQ(cleared.y, 0.0f);
        EXPECT_EQ(cleared.width, 0.0f);
        EXPECT_EQ(cleared.height, 0.0f);
    }
}

TEST(Matrix4fTest, IdentityFlag)
{
    const Matrix4f identity(true);
    const Matrix4f zero(false);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(identity.elements[4 * c + r], r == c ? 1.0f : 0.0f);
            EXPECT_EQ(zero.elements[4 * c + r], 0.0f);
        }
    }
}

TEST(Matrix4fTest, OrthographicMapsTheBoxOntoTheUnitCube)
{
    struct Box {
        float left, right, top, bottom, zNear, zFar;
    };
    // The second box has its top at 0 and its bottom at 480, so y grows downwards; the third is
    // not centred on the origin and therefore needs a real translation.
    for (const Box &b : {Box{-960, 960, 540, -540, -1, 100}, Box{0, 640, 0, 480, 0.5f, 10},
                         Box{-3, 5, 2, -6, 1, 2}}) {
        Matrix4f m(true);
        m.makeOrthographic(b.left, b.right, b.top, b.bottom, b.zNear, b.zFar);

        // Only the diagonal and the translation column are set.
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                if (r != c && c != 3) {
                    EXPECT_EQ(m.elements[4 * c + r], 0.0f) << r << "," << c;
                }
            }
        }
        EXPECT_EQ(m.elements[15], 1.0f);

        // (x, y, z, 1) through the column-stored matrix.
        const auto map = [&m](float x, float y, float z, int row) {
            // Picks one row of the product. The last term is the translation, taken once because w
            // is 1.
            return m.elements[row] * x + m.elements[4 + row] * y + m.elements[8 + row] * z
                   + m.elements[12 + row];
        };
        EXPECT_NEAR(map(b.left, 0, 0, 0), -1.0f, 1e-6f);
        EXPECT_NEAR(map(b.right, 0, 0, 0), 1.0f, 1e-6f);
        // The top edge goes to +1 even where it is the smaller number: in the second box y = 0
        // gives 1 and y = 480 gives -1.
        EXPECT_NEAR(map(0, b.top, 0, 1), 1.0f, 1e-6f);
        EXPECT_NEAR(map(0, b.bottom, 0, 1), -1.0f, 1e-6f);
        // The view looks along negative z, so a plane distance is negated to get its coordinate:
        // for 0.5 and 10, z = -0.5 maps to -1 and z = -10 to 1.
        EXPECT_NEAR(map(0, 0, -b.zNear, 2), -1.0f, 1e-6f);
        EXPECT_NEAR(map(0, 0, -b.zFar, 2), 1.0f, 1e-6f);
        // The bottom row leaves w at 1 for any point, so an orthographic result needs no division.
        EXPECT_EQ(map(3, 4, 5, 3), 1.0f);
    }
}

} // namespace
} // namespace Orvyn
