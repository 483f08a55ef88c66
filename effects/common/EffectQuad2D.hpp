// The quad most 2-D effects draw their full-frame passes with: two
// triangles over the clip square, six vertices of four floats (x, y, u, v),
// 16 bytes each, and the vertex shader that goes with it.
//
// u and v run from 0 at the left and first-row edges to 1 at the right and
// last-row edges, so a texture of the layer's size is read at the pixel
// being written, and images are never flipped (texture row 0 is
// framebuffer row 0, the host's top row).
//
// An effect keeps one EffectQuad2D per program it draws with; the program,
// the vertices and the vertex arrays are made on first use and kept until
// release() (global set-down, with the root context current). The buffer is
// shared by the plug-in's contexts; the vertex array is made in each
// context that draws, so begin() binds the buffer and sets the attribute
// pointers again on every draw.
#pragma once

#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/QuadObjects.hpp"

#include <glbinding/gl/types.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace Orvyn {

inline constexpr std::array<float, 24> kEffectQuad2DVertices = {
    1.0f,  -1.0f, 1.0f, 0.0f, //
    1.0f,  1.0f,  1.0f, 1.0f, //
    -1.0f, 1.0f,  0.0f, 1.0f, //
    -1.0f, 1.0f,  0.0f, 1.0f, //
    -1.0f, -1.0f, 0.0f, 0.0f, //
    1.0f,  -1.0f, 1.0f, 0.0f, //
};

// Attribute `position` (vec2) at location 0, `input_uv` (vec2) at location
// 1; the fragment stage gets `uv`.
inline constexpr const char *kEffectQuad2DVertexShader = R"(#version 330
in vec2 position;
in vec2 input_uv;
out vec2 uv;
void main()
{
    uv = input_uv;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

inline constexpr gl::GLuint kEffectQuad2DPositionLocation = 0;
inline constexpr gl::GLuint kEffectQuad2DUvLocation = 1;
inline constexpr gl::GLsizei kEffectQuad2DStride = 4 * sizeof(float);
inline constexpr std::size_t kEffectQuad2DPositionOffset = 0;
inline constexpr std::size_t kEffectQuad2DUvOffset = 2 * sizeof(float);
inline constexpr gl::GLsizei kEffectQuad2DVertexCount = 6;

// A fragment shader for the quad: "#version 330", the GLSL every pass that
// reads a host image shares (swapChannel and texelAtFragment, see
// ShaderConventions.hpp), then `body`. A pass that reads its input at the
// pixel it writes reads it with texelAtFragment(videoTexture), exactly.
std::string effectFragmentSource(const std::string &body);

// A program of the quad's vertex shader and `fragmentSource`, with
// `position` and `input_uv` bound to their locations. No GL call: it is
// built on its first use.
std::unique_ptr<OpenglShader> makeEffectQuad2DProgram(std::string fragmentSource);

class EffectQuad2D {
public:
    EffectQuad2D() = default;
    explicit EffectQuad2D(std::string fragmentSource) { setProgram(std::move(fragmentSource)); }

    // Replaces the quad's own program (the old one is deleted, which needs a
    // context of the plug-in current once it was built).
    void setProgram(std::string fragmentSource)
    {
        objects_.program = makeEffectQuad2DProgram(std::move(fragmentSource));
    }
    OpenglShader *program() const { return objects_.program.get(); }

    // Makes the program current (building it on its first use), binds this
    // context's vertex array and the quad's buffer (filled on the first
    // call) and points both attributes at it. False when the program has
    // not been built (its log is on standard output): nothing is bound
    // then and there is nothing to draw.
    bool begin() { return objects_.program != nullptr && begin(*objects_.program); }
    // The same with another program made by makeEffectQuad2DProgram.
    bool begin(OpenglShader &program);

    // Draws the two triangles with what begin() bound, then disables both
    // attributes and leaves no vertex array and no array buffer bound.
    void draw();

    // The program, this context's vertex array (the other contexts' go with
    // them) and the buffer.
    void release() { objects_.release(); }

private:
    QuadObjects objects_;
};

} // namespace Orvyn
