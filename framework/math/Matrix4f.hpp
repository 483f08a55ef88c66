// A single-precision 4 x 4 matrix, uploaded to shaders as it is stored.
#pragma once

#include <array>

namespace Orvyn {

// Stored column by column: element (row r, column c) is elements[4c + r].
struct Matrix4f {
    std::array<float, 16> elements{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    // The identity.
    constexpr Matrix4f() = default;
    // The identity when true, all sixteen elements 0 when false.
    constexpr explicit Matrix4f(bool identity)
    {
        if (!identity)
            elements = {};
    }

    constexpr float at(int row, int column) const { return elements[4 * column + row]; }
    constexpr float &at(int row, int column) { return elements[4 * column + row]; }

    // The OpenGL orthographic projection (as glOrtho builds it). Note the
    // argument order: top before bottom.
    void makeOrthographic(float left, float right, float top, float bottom,
                          float zNear, float zFar);
};

} // namespace Orvyn
