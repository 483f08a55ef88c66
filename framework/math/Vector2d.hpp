// A 2-vector of doubles: points, offsets, view and texture sizes in pixels.
#pragma once

namespace Orvyn {

struct Vector2d {
    double x = 0.0;
    double y = 0.0;

    constexpr Vector2d() = default;
    constexpr Vector2d(double xValue, double yValue) : x(xValue), y(yValue) {}

    constexpr void set(double xValue, double yValue)
    {
        x = xValue;
        y = yValue;
    }

    constexpr Vector2d operator+(const Vector2d &other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2d &operator+=(const Vector2d &other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2d operator-(const Vector2d &other) const { return {x - other.x, y - other.y}; }
    // Component-wise product (scaling by per-axis factors).
    constexpr Vector2d operator*(const Vector2d &other) const { return {x * other.x, y * other.y}; }
    constexpr Vector2d operator*(double factor) const { return {x * factor, y * factor}; }

    // Turns the vector counter-clockwise (y up) about the origin. An angle of
    // exactly 0 leaves the components untouched, bit for bit.
    void rotate(double degrees);
    // The same turn about centre; exactly 0 again changes nothing.
    void rotateAround(double degrees, const Vector2d &centre);

    // True when each component lies within tolerance of the other's.
    constexpr bool nearlyEquals(const Vector2d &other, double tolerance) const
    {
        const double dx = other.x - x;
        const double dy = other.y - y;
        return (dx <= tolerance && -dx <= tolerance) && (dy <= tolerance && -dy <= tolerance);
    }
};

} // namespace Orvyn
