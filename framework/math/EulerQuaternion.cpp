/*
 * Turns three Euler angles in radians into a quaternion by multiplying out three half-angle axis
 * rotations. The axis order picks the signs of the cross terms, and the members are written only
 * after the switch.
 */
#include "framework/math/EulerQuaternion.hpp"

#include <cmath>

namespace Orvyn {

void Quaternion::setFromEuler(const Euler &euler)
{
    // The meshes of the 3-D effects were laid out with single-precision
    // rotations; the half-angle cosines and sines are taken in double, then
    // everything after them stays in float so the vertices come out the same.
    const float c1 = static_cast<float>(std::cos(euler.x / 2.0));
    const float c2 = static_cast<float>(std::cos(euler.y / 2.0));
    const float c3 = static_cast<float>(std::cos(euler.z / 2.0));
    const float s1 = static_cast<float>(std::sin(euler.x / 2.0));
    const float s2 = static_cast<float>(std::sin(euler.y / 2.0));
    const float s3 = static_cast<float>(std::sin(euler.z / 2.0));

    float qx = 0.0f;
    float qy = 0.0f;
    float qz = 0.0f;
    float qw = 0.0f;
    switch (euler.order) {
    // Leaves all four components 0, which is not the identity rotation (w would be 1).
    case Euler::orderNone:
        break;
    // The product qX * qY * qZ, so z turns a vector first. For x = pi / 2 alone, s1 and c1 are
    // about 0.7071 and the second terms vanish, giving (0.7071, 0, 0, 0.7071) in any of the six
    // orders.
    case Euler::orderXYZ:
        qx = s1 * c2 * c3 + c1 * s2 * s3;
        qy = c1 * s2 * c3 - s1 * c2 * s3;
        qz = c1 * c2 * s3 + s1 * s2 * c3;
        qw = c1 * c2 * c3 - s1 * s2 * s3;
        break;
    case Euler::orderYZX:
        qx = s1 * c2 * c3 + c1 * s2 * s3;
        qy = c1 * s2 * c3 + s1 * c2 * s3;
        qz = c1 * c2 * s3 - s1 * s2 * c3;
        qw = c1 * c2 * c3 - s1 * s2 * s3;
        break;
    case Euler::orderZXY:
        qx = s1 * c2 * c3 - c1 * s2 * s3;
        qy = c1 * s2 * c3 + s1 * c2 * s3;
        qz = c1 * c2 * s3 + s1 * s2 * c3;
        qw = c1 * c2 * c3 - s1 * s2 * s3;
        break;
    case Euler::orderXZY:
        qx = s1 * c2 * c3 - c1 * s2 * s3;
        qy = c1 * s2 * c3 - s1 * c2 * s3;
        qz = c1 * c2 * s3 + s1 * s2 * c3;
        qw = c1 * c2 * c3 + s1 * s2 * s3;
        break;
    case Euler::orderYXZ:
        qx = s1 * c2 * c3 + c1 * s2 * s3;
        qy = c1 * s2 * c3 - s1 * c2 * s3;
        qz = c1 * c2 * s3 - s1 * s2 * c3;
        qw = c1 * c2 * c3 + s1 * s2 * s3;
        break;
    // Same products as orderXYZ with every second term's sign reversed: with all angles pi / 2, w
    // is about 0.7071 here but 0 there.
    case Euler::orderZYX:
        qx = s1 * c2 * c3 - c1 * s2 * s3;
        qy = c1 * s2 * c3 + s1 * c2 * s3;
        qz = c1 * c2 * s3 - s1 * s2 * c3;
        qw = c1 * c2 * c3 + s1 * s2 * s3;
        break;
    default:
        // An order matching no case leaves the quaternion with its previous value.
        return;
    }
    x = qx;
    y = qy;
    z = qz;
    w = qw;
}

} // namespace Orvyn
