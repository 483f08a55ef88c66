// A single-precision 2-vector for layouts computed in float throughout.
#pragma once

#include <cmath>

namespace Orvyn {

struct Vector2f {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2f() = default;
    constexpr Vector2f(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2f operator+(const Vector2f &other) const { return {x + other.x, y + other.y}; }

    // True when either component differs from the other's by more than 1e-6;
    // float layouts treat anything closer as the same value.
    bool notEquals(const Vector2f &other) const
    {
        return std::fabs(x - other.x) > 1e-6f || std::fabs(y - other.y) > 1e-6f;
    }
};

} // namespace Orvyn
