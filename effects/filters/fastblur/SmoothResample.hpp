// Fast Blur's resampling pass: draws a texture at another size through a
// smoothed bilinear read, used both to shrink the input before the blur and
// to enlarge the blurred picture into the layer.
//
// The read is asked at twice the output's texel grid, where the smoothing
// step leaves every pixel centre where it was: in effect a plain bilinear
// read of the source at each output pixel's centre. Texels are written as
// they are read (no reordering, scaling or premultiplying): the shrink
// keeps the host's order and raw values for the blur, the enlargement the
// blur's finished colour.
#pragma once

#include "framework/gl/OpenglShader.hpp"
#include "framework/math/Vector2d.hpp"

#include <glbinding/gl/types.h>

#include <memory>

namespace Orvyn::FastBlur {

class SmoothResample {
public:
    // No GL call: the program is built on the first draw.
    SmoothResample();

    // Draws `source` resampled to `size` pixels into `destination` (a
    // texture of that size, rendered to through the render target and
    // returned from), or into the framebuffer bound now when `destination`
    // is 0. The quad is the caller's: a vertex array of the current context
    // and a buffer of the framework's 20-byte quad; both are unbound after.
    void draw(gl::GLuint vertexArray, gl::GLuint vertexBuffer, const Vector2d &size, gl::GLuint source,
              gl::GLuint destination, float multiplier16bit);

private:
    std::unique_ptr<OpenglShader> program_;
};

} // namespace Orvyn::FastBlur
