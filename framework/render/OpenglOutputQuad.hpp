// The last draw of every render: the resolved layer, drawn over the whole
// base colour buffer, back in the host's terms. The layer holds
// premultiplied red, green, blue, alpha in 0..1; the host wants alpha first,
// straight (un-premultiplied) colour, scaled to its channel range by
// 1 / multiplier16bit.
#pragma once

#include "framework/gl/QuadObjects.hpp"

#include <glbinding/gl/types.h>

namespace Orvyn {

class OpenglOutputQuad {
public:
    OpenglOutputQuad();

    OpenglOutputQuad(const OpenglOutputQuad &) = delete;
    OpenglOutputQuad &operator=(const OpenglOutputQuad &) = delete;

    // Draws `texture` (of the viewport's size, one texel a pixel) into the
    // bound framebuffer's viewport. `normalised`: the framebuffer holds
    // 0..1, and the host's range is capped there. Leaves its program
    // current, texture unit 0 active with `texture` bound, and no vertex
    // array or array buffer bound.
    void draw(gl::GLuint texture, float multiplier16bit, bool normalised = true);

    // The pass-through program (0 until the first draw).
    gl::GLuint program() const;

private:
    QuadObjects quad_;
};

} // namespace Orvyn
