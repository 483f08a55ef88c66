// The pass that sums the pyramid's levels into the glow, lays it over the
// input in one of the five blend modes (BlendModes.hpp) and writes the
// result into the bound framebuffer, replacing what is there (blending
// off): premultiplied into the render's layer, or as the host's pixels
// into the base colour buffer when the render target lets the last pass
// write them.
//
// The program is built for one mode; a draw in another mode replaces it.
// The program, the vertex buffer and the vertex arrays (one per context
// that draws) are kept until the object goes, which needs a context of the
// plug-in current.
#pragma once

#include "effects/filters/glow/GlowParams.hpp"
#include "framework/gl/QuadObjects.hpp"

#include <glbinding/gl/types.h>

#include <span>

namespace Orvyn::Glow {

class BlendLayer {
public:
    BlendLayer() = default;

    // `base` is the input (host channel order, straight colour), `levels`
    // the pyramid's textures with one (multiply, add) pair of `weights`
    // each: a list of weights of another length is taken as no levels at
    // all, and up to five levels are summed. `mode` is clamped to the five
    // modes. `alpha` and `multiplier16bit` are passed to the shader as
    // `alpha_s` and `multiplier16bit`, which the blend does not use (the
    // host's pixels of an 8-bit layer take a multiplier of 1).
    // `hostOutput`: the pass writes the host's pixels (beginLastPass).
    void draw(gl::GLuint base, std::span<const gl::GLuint> levels, std::span<const double> weights, int mode,
              float alpha, float multiplier16bit, bool hostOutput);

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
