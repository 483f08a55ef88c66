// Plain row-major matrix arithmetic for the math tests: expectations are
// computed here, independently of the storage and algorithms under test.
#pragma once

#include <array>
#include <cmath>

namespace Orvyn::testing {

using Rows = std::array<std::array<double, 4>, 4>;
using Column = std::array<double, 4>;

inline Rows identityRows()
{
    // The empty braces zero every element, which the loop relies on, since it writes the diagonal
    // alone.
    Rows m{};
    for (int i = 0; i < 4; ++i)
        m[i][i] = 1.0;
    return m;
}

// The plain matrix product a b, which applies b first to a column vector. It sums into a fresh
// zeroed result, so the same matrix may be passed for both arguments.
inline Rows product(const Rows &a, const Rows &b)
{
    Rows m{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                m[r][c] += a[r][k] * b[k][c];
    return m;
}

// Returns all four components without dividing by w; tests of projection do that division
// themselves.
inline Column apply(const Rows &m, const Column &v)
{
    Column out{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            out[r] += m[r][k] * v[k];
    return out;
}

inline Rows translationRows(double x, double y, double z)
{
    // The offsets go in the last column, so they act on columns whose fourth entry is 1 and leave
    // those with 0 alone.
    Rows m = identityRows();
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
    return m;
}

inline Rows scaleRows(double x, double y, double z)
{
    Rows m = identityRows();
    m[0][0] = x;
    m[1][1] = y;
    m[2][2] = z;
    return m;
}

// Counter-clockwise rotation by angle radians about the unit axis (Rodrigues).
inline Rows axisAngleRows(double ax, double ay, double az, double angle)
{
    // The axis is brought to unit length here, so (1, -2, 3) may be passed as it is. A zero axis
    // gives 0 / 0 and fills the matrix with NaN.
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= length;
    ay /= length;
    az /= length;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    Rows m = identityRows();
    // For a quarter turn about z, c is 0 and s and t are 1, giving the rows (0, -1, 0), (1, 0, 0)
    // and (0, 0, 1): x goes to y. The fourth row stays as the identity's.
    m[0] = {t * ax * ax + c, t * ax * ay - s * az, t * ax * az + s * ay, 0.0};
    m[1] = {t * ax * ay + s * az, t * ay * ay + c, t * ay * az - s * ax, 0.0};
    m[2] = {t * ax * az - s * ay, t * ay * az + s * ax, t * az * az + c, 0.0};
    return m;
}

inline Rows axisRotationRows(char axis, double angle)
{
    // Anything other than 'X' or 'Y' is taken as z, so callers must pass one of the three capital
    // letters.
    switch (axis) {
    case 'X':
        return axisAngleRows(1, 0, 0, angle);
    case 'Y':
        return axisAngleRows(0, 1, 0, angle);
    default:
        return axisAngleRows(0, 0, 1, angle);
    }
}

} // namespace Orvyn::testing
