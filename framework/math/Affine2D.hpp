// A 2-D affine transform of six doubles, the form in which effects hand
// placements of layers and shapes to their shaders as 3 x 3 matrices.
#pragma once

#include "framework/math/Vector2d.hpp"

#include <array>

namespace Orvyn {

// x' = e0 x + e1 y + e2
// y' = e3 x + e4 y + e5
struct Affine2D {
    std::array<double, 6> e{1.0, 0.0, 0.0, 0.0, 1.0, 0.0};

    // The identity.
    constexpr Affine2D() = default;
    // The identity when true, all six elements 0 when false.
    constexpr explicit Affine2D(bool identity)
        : e(identity ? std::array<double, 6>{1.0, 0.0, 0.0, 0.0, 1.0, 0.0}
                     : std::array<double, 6>{})
    {
    }

    constexpr void copyFrom(const Affine2D &other) { e = other.e; }

    // Whether inverted() gives the inverse: the determinant lies at least
    // 1e-6 from zero. The threshold is absolute, so uniform scales below
    // 0.001 count as singular.
    bool invertible() const;

    // The inverse transform. A transform that is not invertible() yields
    // the identity instead, which places a layer untransformed.
    Affine2D inverted() const;

    // this = this x other: other is applied to a point first.
    void multiply(const Affine2D &other);

    // out maps p to R(degrees) S(scale) (p - anchor) + translation, R turning
    // counter-clockwise with y up.
    static void fromRotationScaleTranslation(Affine2D &out, const Vector2d &anchor,
                                             const Vector2d &translation,
                                             const Vector2d &scale, double degrees);
};

} // namespace Orvyn
