// Double-precision 3- and 4-vectors for the effects that work in 3-D.
#pragma once

namespace Orvyn {

struct Vector3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector3d() = default;
    // Explicit, so a plain number never turns into a vector unnoticed; Vector3d(2.0) is (2, 2, 2).
    constexpr explicit Vector3d(double all) : x(all), y(all), z(all) {}
    constexpr Vector3d(double xValue, double yValue, double zValue)
        : x(xValue), y(yValue), z(zValue)
    {
    }

    constexpr void set(double xValue, double yValue, double zValue)
    {
        x = xValue;
        y = yValue;
        z = zValue;
    }

    // An exact test: -0.0 counts as zero, a tiny remainder such as 1e-300 does not, and a NaN
    // component gives false.
    constexpr bool isZero() const { return x == 0.0 && y == 0.0 && z == 0.0; }

    constexpr Vector3d &operator*=(double factor)
    {
        x *= factor;
        y *= factor;
        z *= factor;
        return *this;
    }
};

struct Vector4d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    constexpr Vector4d() = default;
    constexpr Vector4d(double xValue, double yValue, double zValue, double wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    // Drops w without dividing by it: (4, 2, 6, 2) gives (4, 2, 6).
    constexpr Vector3d xyz() const { return {x, y, z}; }
};

} // namespace Orvyn
