// Float textures for the blur's GL tests, and a blur run on them the way an
// effect runs it: a layer on the render target's stack, the framework's quad
// lent from the caller's vertex array and buffer.
#pragma once

#include "BlurReference.hpp"

#include "framework/blur/SeparableGaussianBlur.hpp"
#include "framework/gl/GlObject.hpp"
#include "framework/gl/QuadObjects.hpp"

namespace Orvyn::testing {

// An RGBA32F texture holding `image`, linear filtering, clamped edges (as
// the framework makes every texture it blurs).
GlTexture uploadFloatTexture(const FloatImage &image);
FloatImage readFloatTexture(gl::GLuint texture, int width, int height);

// The render target at `targetWidth` x `targetHeight` with one layer bound,
// as when an effect's passes begin, and the quad the blur borrows.
class BlurRig {
public:
    BlurRig(int targetWidth, int targetHeight);

    // Blurs `source` with `blur` into a new texture of the image's size and
    // reads it back.
    FloatImage run(SeparableGaussianBlur &blur, const FloatImage &source, float multiplier16bit);

    // The quad lent to the blur: this context's vertex array and the buffer.
    gl::GLuint vertexArray() { return quad_.vertexArray.current(); }
    gl::GLuint vertexBuffer() const { return quad_.vertexBuffer.name(); }

private:
    QuadObjects quad_;
};

} // namespace Orvyn::testing
