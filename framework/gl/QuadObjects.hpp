// The GL objects an effect keeps for one quad it draws on every render: the
// program, the vertex array and the vertex buffer. An effect renderer holds
// one per pass; they are released together when it goes (global set-down,
// with the root context current), program first.
//
// The program and the buffer are shared between the plug-in's contexts and
// made once; the vertex array is made in each context that draws (see
// PerContextVertexArray), so every draw binds the buffer and sets its
// attribute pointers again.
#pragma once

#include "framework/gl/GlObject.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/PerContext.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace Orvyn {

// Two triangles over the whole viewport, six vertices of (x, y, z, u, v)
// floats (20-byte vertices, 120 bytes): texture v 0 lies on the first
// framebuffer row, so images are never flipped. Position goes to attribute
// location 0 (3 floats at offset 0), texture coordinates to location 1
// (2 floats at offset 12).
inline constexpr std::array<float, 30> kFullFrameQuadVertices = {
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f, //
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f, //
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f, //
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f, //
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f, //
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f, //
};
// The vertex shader of that quad: positions as given, texture coordinates
// passed on as `uv`.
inline constexpr const char *kFullFrameQuadVertexShader = R"(#version 330
in vec3 position;
in vec2 input_uv;
out vec2 uv;
void main()
{
    uv = input_uv;
    gl_Position = vec4(position, 1.0);
}
)";

inline constexpr gl::GLsizei kQuadVertexStride = 5 * sizeof(float);
inline constexpr std::size_t kQuadPositionOffset = 0;
inline constexpr std::size_t kQuadUvOffset = 3 * sizeof(float);
inline constexpr gl::GLsizei kQuadVertexCount = 6;

// A program of the quad's vertex shader and `fragmentSource`, with
// `position` and `input_uv` bound to their locations. No GL call: it is
// built on its first use.
std::unique_ptr<OpenglShader> makeFullFrameQuadProgram(std::string fragmentSource);

struct QuadObjects {
    std::unique_ptr<OpenglShader> program;
    PerContextVertexArray vertexArray;
    GlBuffer vertexBuffer; // GL_ARRAY_BUFFER

    QuadObjects() = default;
    ~QuadObjects() { release(); }

    QuadObjects(const QuadObjects &) = delete;
    QuadObjects &operator=(const QuadObjects &) = delete;

    // Binds the current context's vertex array and the vertex buffer. The
    // first call makes the buffer and fills it with `bytes` of `vertices`
    // (GL_STATIC_DRAW); later calls, in any context, use it as it is.
    void bindVertices(const void *vertices, std::size_t bytes);

    template <std::size_t N>
    void bindVertices(const std::array<float, N> &vertices)
    {
        bindVertices(vertices.data(), sizeof(float) * N);
    }

    // Leaves no vertex array and no array buffer bound.
    static void unbind();

    // Makes the program current (building it on its first use), binds the
    // vertices as bindVertices does and points `position` and `input_uv` at
    // them. False when the program has not been built (its log is on
    // standard output): nothing is bound then and there is nothing to draw.
    bool begin(const std::array<float, 30> &vertices = kFullFrameQuadVertices);
    // Draws the two triangles with what begin() bound, then disables both
    // attributes and leaves no vertex array and no array buffer bound.
    void draw();

    // The program, then the current context's vertex array (the other
    // contexts' go with them), then the buffer.
    void release();
};

} // namespace Orvyn
