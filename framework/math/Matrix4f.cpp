/*
 * Builds the orthographic matrix that maps a box onto -1 to 1 along each axis; opposite sides must
 * differ, as their differences are divisors.
 */
#include "framework/math/Matrix4f.hpp"

namespace Orvyn {

void Matrix4f::makeOrthographic(float left, float right, float top, float bottom,
                                float zNear, float zFar)
{
    elements = {};
    at(0, 0) = 2.0f / (right - left);
    at(1, 1) = 2.0f / (top - bottom);
    at(2, 2) = -2.0f / (zFar - zNear);
    // With left 0 and right 200, x is scaled by 0.01 and shifted by -1, so 200 lands on 1.
    at(0, 3) = -(right + left) / (right - left);
    at(1, 3) = -(top + bottom) / (top - bottom);
    at(2, 3) = -(zFar + zNear) / (zFar - zNear);
    at(3, 3) = 1.0f;
}

} // namespace Orvyn
