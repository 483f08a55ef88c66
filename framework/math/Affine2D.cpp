/*
 * Inverts, composes and builds affine transforms held as the top two rows of a 3 x 3 matrix whose
 * last row is implied as (0, 0, 1). The builder relies on the order of multiply(), which applies
 * its argument first.
 */
#include "framework/math/Affine2D.hpp"

#include "framework/math/Angles.hpp"

#include <cmath>

namespace Orvyn {

bool Affine2D::invertible() const
{
    const double d = e[0] * e[4] - e[1] * e[3];
    return !(d > -1e-6 && d < 1e-6);
}

Affine2D Affine2D::inverted() const
{
    if (!invertible())
        return Affine2D(true);
    const double d = e[0] * e[4] - e[1] * e[3];

    Affine2D inverse(false);
    // The linear part is the 2 x 2 inverse, and the translation is the old one taken back through
    // it. With x' = 2x + 6 and y' = 2y, d is 4 and the new e[2] is -12 / 4 = -3, giving x = x' / 2
    // - 3.
    inverse.e = {
        e[4] / d,
        -e[1] / d,
        (e[1] * e[5] - e[4] * e[2]) / d,
        -e[3] / d,
        e[0] / d,
        (e[3] * e[2] - e[0] * e[5]) / d,
    };
    return inverse;
}

void Affine2D::multiply(const Affine2D &other)
{
    // Copies first: a.multiply(a) must read the old values throughout.
    const std::array<double, 6> a = e;
    const std::array<double, 6> o = other.e;
    e = {
        a[0] * o[0] + a[1] * o[3],
        a[0] * o[1] + a[1] * o[4],
        a[0] * o[2] + a[1] * o[5] + a[2],
        a[3] * o[0] + a[4] * o[3],
        a[3] * o[1] + a[4] * o[4],
        a[3] * o[2] + a[4] * o[5] + a[5],
    };
}

void Affine2D::fromRotationScaleTranslation(Affine2D &out, const Vector2d &anchor,
                                            const Vector2d &translation,
                                            const Vector2d &scale, double degrees)
{
    const double radians = degrees * degreesToRadians;
    const double c = std::cos(radians);
    const double s = std::sin(radians);

    Affine2D placement(false);
    placement.e = {c * scale.x, -s * scale.y, translation.x,
                   s * scale.x, c * scale.y, translation.y};

    Affine2D toAnchor(true);
    toAnchor.e[2] = -anchor.x;
    toAnchor.e[5] = -anchor.y;

    // The anchor must move to the origin before scaling and turning, so that it lands on
    // `translation`: anchor 10, scale 2, translation 50 and no rotation give e[2] = -20 + 50 = 30,
    // and 10 maps to 50.
    placement.multiply(toAnchor);
    out = placement;
}

} // namespace Orvyn
