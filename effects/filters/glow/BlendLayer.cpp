#include "effects/filters/glow/BlendLayer.hpp"

#include "effects/filters/glow/BlendModes.hpp"
#include "effects/filters/glow/GlowShaders.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::Glow {

void BlendLayer::draw(GLuint base, GLuint blend, int mode, float alpha, float multiplier16bit)
{
    mode = clampBlendMode(mode);
    if (mode != mode_) {
        mode_ = mode;
        quad_.program.reset();
    }
    if (!quad_.program) {
        quad_.program = makeFullFrameQuadProgram(blendLayerFragmentSource(mode_));
        ++programsMade_;
    }

    // The result replaces what is there. Over the render's fresh layer,
    // transparent black, blending one over one-minus-source-alpha would
    // write the same bytes, at the cost of reading every pixel back first.
    glDisable(GL_BLEND);
    if (!quad_.begin(kFullFrameQuadVertices))
        return;
    OpenglShader &program = *quad_.program;
    program.setTexture("baseTexture", base, 0);
    program.setTexture("blendTexture", blend, 1);
    program.setUniform1f("alpha_s", alpha);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    quad_.draw();
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::Glow
