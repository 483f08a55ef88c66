// A single-precision rectangle in output pixels: x, y is the top-left corner
// and y grows downwards.
#pragma once

#include "framework/math/Vector2f.hpp"

namespace Orvyn {

struct Rectf {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rectf() = default;
    constexpr Rectf(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue)
    {
    }
    constexpr Rectf(const Vector2f &origin, const Vector2f &size)
        : x(origin.x), y(origin.y), width(size.x), height(size.y)
    {
    }

    constexpr float minX() const { return x; }
    constexpr float minY() const { return y; }
    constexpr float maxX() const { return x + width; }
    constexpr float maxY() const { return y + height; }
    constexpr Vector2f origin() const { return {x, y}; }

    constexpr void clear() { *this = Rectf(); }
};

} // namespace Orvyn
