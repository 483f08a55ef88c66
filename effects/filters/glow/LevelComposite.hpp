// The pass that sums the pyramid's levels into one glow image: each level
// texture times its weight, in red, green, blue, alpha order, drawn over
// the bound framebuffer with the framework's quad.
//
// The program, the vertex buffer and the vertex arrays (one per context
// that draws) are made on first use and kept until the object goes, which
// needs a context of the plug-in current.
#pragma once

#include "framework/gl/QuadObjects.hpp"

#include <glbinding/gl/types.h>

#include <span>

namespace Orvyn::Glow {

class LevelComposite {
public:
    // No GL call: the program is built on its first use.
    LevelComposite();

    // `weights` holds one (multiply, add) pair per texture; a list of
    // another length is taken as no levels at all. Up to five levels are
    // summed; the slots beyond the textures given add nothing.
    void draw(std::span<const gl::GLuint> textures, std::span<const double> weights);

    const OpenglShader &program() const { return *quad_.program; }
    OpenglShader &program() { return *quad_.program; }

private:
    QuadObjects quad_;
};

} // namespace Orvyn::Glow
