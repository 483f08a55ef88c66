// Euler angles to quaternions: each order code against the product of its
// three axis rotations, built here independently.
#include "framework/math/EulerQuaternion.hpp"

#include "ReferenceMath.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Orvyn {
namespace {

using testing::Column;
using testing::Rows;

// Rotates v by the unit quaternion q: v + 2 u x (u x v + w v), u = (x, y, z).
Column rotateByQuaternion(const Quaternion &q, const Column &v)
{
    // A 3-D cross product on four-element columns; the fourth entry is ignored on input and set to
    // 0.
    const auto cross = [](const Column &a, const Column &b) {
        return Column{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                      a[0] * b[1] - a[1] * b[0], 0};
    };
    // The shortcut holds for unit quaternions only; any other length would also distort the
    // vector. It avoids going through Matrix4d, so a failure here points at the Euler conversion.
    const Column u{q.x, q.y, q.z, 0};
    Column inner = cross(u, v);
    for (int i = 0; i < 3; ++i)
        inner[i] += q.w * v[i];
    const Column outer = cross(u, inner);
    return {v[0] + 2 * outer[0], v[1] + 2 * outer[1], v[2] + 2 * outer[2], 0};
}

// Ties an order code to the axis letters that spell out its matrix product. On a column vector the
// rightmost letter acts first.
struct OrderCase {
    int code;
    std::string axes; // "XYZ": the matrix Rx Ry Rz
};

void PrintTo(const OrderCase &c, std::ostream *os) { *os << c.axes << " (" << c.code << ")"; }

const std::vector<OrderCase> kOrders{{Euler::orderXYZ, "XYZ"}, {Euler::orderYZX, "YZX"},
                                     {Euler::orderZXY, "ZXY"}, {Euler::orderXZY, "XZY"},
                                     {Euler::orderYXZ, "YXZ"}, {Euler::orderZYX, "ZYX"}};

// Each entry is x, y, z in radians, with an unused fourth value. They cover angles beyond a
// quarter turn, turns about a single axis and three equal angles.
const std::vector<Column> kAngles{{0.3, -1.1, 2.0, 0}, {1.2, 0.4, -0.7, 0},
                                  {-2.5, 3.0, 0.9, 0}, {1.5707963, 0, 0, 0},
                                  {0, 0.8, 0, 0},      {0.6, 0.6, 0.6, 0}};

// The three unit vectors pin down the whole rotation; the fourth checks a general mixture.
const std::vector<Column> kVectors{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.3, -2, 1.5, 0}};

class EulerOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EulerOrder, MatchesTheProductOfAxisRotations)
{
    const OrderCase &order = GetParam();
    for (const Column &angles : kAngles) {
        Rows expected = testing::identityRows();
        for (char axis : order.axes) {
            // The letter minus 'X' gives 0, 1 or 2, so an angle belongs to its axis and not to its
            // place in the order. For "ZXY" the first factor is the z rotation by angles[2].
            const double angle = angles[axis - 'X'];
            expected = testing::product(expected, testing::axisRotationRows(axis, angle));
        }

        Quaternion q;
        q.setFromEuler(Euler(angles[0], angles[1], angles[2], order.code));
        for (const Column &v : kVectors) {
            // Rotated vectors are compared, not components, because q and -q describe the same
            // rotation and either would be right.
            const Column actual = rotateByQuaternion(q, v);
            const Column want = testing::apply(expected, v);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(actual[i], want[i], 4e-6)
                    << order.axes << " angles " << angles[0] << "," << angles[1] << ","
                    << angles[2] << " component " << i;
        }
    }
}

TEST_P(EulerOrder, WorksInSinglePrecision)
{
    // Every component is the double of a float result.
    const OrderCase &order = GetParam();
    for (const Column &angles : kAngles) {
        Quaternion q;
        q.setFromEuler(Euler(angles[0], angles[1], angles[2], order.code));
        // Narrowing to float and back changes any double that is not exactly a float value, so
        // equality proves that the component was rounded to single precision. A double 0.1 would
        // fail.
        for (double component : {q.x, q.y, q.z, q.w})
            EXPECT_EQ(static_cast<double>(static_cast<float>(component)), component);
    }
}

// The letters become part of each test's name. GoogleTest needs such names to be unique and made
// of letters, digits or underscores, which the axis strings satisfy.
INSTANTIATE_TEST_SUITE_P(AllOrders, EulerOrder, ::testing::ValuesIn(kOrders),
                         [](const auto &order) { return order.param.axes; });

TEST(QuaternionTest, DefaultIsTheIdentityRotation)
{
    const Quaternion q;
    EXPECT_EQ(q.x, 0.0);
    EXPECT_EQ(q.y, 0.0);
    EXPECT_EQ(q.z, 0.0);
    EXPECT_EQ(q.w, 1.0);
}

TEST(QuaternionTest, OrderZeroGivesTheZeroQuaternion)
{
    // Starts from non-zero values, so the zeros must have been written. The result has w = 0 and
    // differs from the default quaternion, whose w is 1.
    Quaternion q(0.1, 0.2, 0.3, 0.9);
    q.setFromEuler(Euler(0.5, 0.6, 0.7, Euler::orderNone));
    EXPECT_EQ(q.x, 0.0);
    EXPECT_EQ(q.y, 0.0);
    EXPECT_EQ(q.z, 0.0);
    EXPECT_EQ(q.w, 0.0);
}

TEST(QuaternionTest, UnknownOrderLeavesItUnchanged)
{
    // Values above the known codes and below zero are ignored, unlike orderNone, which overwrites
    // the quaternion with zeros.
    for (int code : {7, -1, 100}) {
        Quaternion q(0.1, 0.2, 0.3, 0.9);
        q.setFromEuler(Euler(0.5, 0.6, 0.7, code));
        EXPECT_EQ(q.x, 0.1);
        EXPECT_EQ(q.y, 0.2);
        EXPECT_EQ(q.z, 0.3);
        EXPECT_EQ(q.w, 0.9);
    }
}

TEST(EulerTest, SetWithOrderZeroKeepsTheOrder)
{
    Euler euler(0.1, 0.2, 0.3, Euler::orderZYX);
    // In set(), orderNone means "keep the current order", while the angles are still replaced.
    // Passed to the constructor it is stored, which is how the test above gets its zero
    // quaternion.
    euler.set(1.0, 2.0, 3.0, Euler::orderNone);
    EXPECT_EQ(euler.x, 1.0);
    EXPECT_EQ(euler.y, 2.0);
    EXPECT_EQ(euler.z, 3.0);
    EXPECT_EQ(euler.order, Euler::orderZYX);

    euler.set(4.0, 5.0, 6.0, Euler::orderYXZ);
    EXPECT_EQ(euler.x, 4.0);
    EXPECT_EQ(euler.order, Euler::orderYXZ);
}

} // namespace
} // namespace Orvyn
