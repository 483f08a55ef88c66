// Fast Blur's resampling pass: draws a texture at another size through a
// smoothed bilinear read, used both to shrink the input before the blur and
// to enlarge the blurred picture into the layer.
//
// The read is asked at twice the output's texel grid, where the smoothing
// step leaves every pixel centre where it was: in effect a plain bilinear
// read of the source at each output pixel's centre.
//
// The shrink is where the blur first reads the input, and the first place
// texels are mixed: it reads host texels premultiplied (reordered to red,
// green, blue, alpha and scaled by multiplier16bit) before mixing them, so
// the colour under transparent pixels never reaches the picture. The
// enlargement reads the blur's premultiplied result as it is.
#pragma once

#include "framework/gl/OpenglShader.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/render/LastPass.hpp"

#include <glbinding/gl/types.h>

#include <memory>

namespace Orvyn::FastBlur {

// What the resampling read does with the texels it mixes.
enum class ResampleRead {
    // Host texels, premultiplied one by one before they are mixed.
    PremultipliedHostImage,
    // Premultiplied colour already, mixed as it is.
    Premultiplied,
};

class SmoothResample {
public:
    // No GL call: the program is built on the first draw.
    explicit SmoothResample(ResampleRead read);

    // Draws `source` resampled to `size` pixels into `destination` (a
    // texture of that size, rendered to through the render target and
    // returned from, every texel written), or into the framebuffer bound
    // now when `destination` is 0, or then the host's pixels where
    // `lastPass` asks and the render target allows it. The quad is the
    // caller's: a vertex array of the current context and a buffer of the
    // framework's 20-byte quad; both are unbound after.
    void draw(gl::GLuint vertexArray, gl::GLuint vertexBuffer, const Vector2d &size, gl::GLuint source,
              gl::GLuint destination, float multiplier16bit, LastPass lastPass = LastPass::Layer);

private:
    std::unique_ptr<OpenglShader> program_;
};

} // namespace Orvyn::FastBlur
