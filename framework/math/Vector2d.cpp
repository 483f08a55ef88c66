#include "framework/math/Vector2d.hpp"

#include "framework/math/Angles.hpp"

#include <cmath>

namespace Orvyn {

void Vector2d::rotate(double degrees)
{
    // cos and sin of the truncated radian value are never exactly 0 or 1 for
    // quarter turns, so a zero angle is short-cut to keep values exact.
    if (degrees == 0.0)
        return;
    const double radians = degrees * degreesToRadians;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double rotatedX = x * c - y * s;
    const double rotatedY = x * s + y * c;
    x = rotatedX;
    y = rotatedY;
}

void Vector2d::rotateAround(double degrees, const Vector2d &centre)
{
    if (degrees == 0.0)
        return;
    Vector2d offset = *this - centre;
    offset.rotate(degrees);
    *this = offset + centre;
}

} // namespace Orvyn
