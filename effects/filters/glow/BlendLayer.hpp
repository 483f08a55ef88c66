// The pass that lays the glow over the input in one of the five blend
// modes (BlendModes.hpp) and writes the result, premultiplied, into the
// bound framebuffer, replacing what is there (blending off): the render's
// layer, cleared to transparent black, where drawing over it would give
// the same bytes.
//
// The program is built for one mode; a draw in another mode replaces it.
// The program, the vertex buffer and the vertex arrays (one per context
// that draws) are kept until the object goes, which needs a context of the
// plug-in current.
#pragma once

#include "effects/filters/glow/GlowParams.hpp"
#include "framework/gl/QuadObjects.hpp"

#include <glbinding/gl/types.h>

namespace Orvyn::Glow {

class BlendLayer {
public:
    BlendLayer() = default;

    // `base` is the input (host channel order, straight colour), `blend`
    // the glow (red, green, blue, alpha). `mode` is clamped to the five
    // modes. `alpha` and `multiplier16bit` are passed to the shader as
    // `alpha_s` and `multiplier16bit`; the blend does not use them.
    void draw(gl::GLuint base, gl::GLuint blend, int mode, float alpha, float multiplier16bit);

    // The mode the program is (or will be) built for.
    int mode() const { return mode_; }
    // The current program, null until the first draw.
    const OpenglShader *program() const { return quad_.program.get(); }
    // Programs made so far: one at the first draw and one at each change of
    // mode.
    int programsMade() const { return programsMade_; }

private:
    QuadObjects quad_;
    int mode_ = kDefaultBlendMode;
    int programsMade_ = 0;
};

} // namespace Orvyn::Glow
