#include "effects/filters/glow/BlendLayer.hpp"

#include "effects/filters/glow/BlendModes.hpp"
#include "effects/filters/glow/GlowShaders.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <memory>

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
        quad_.program = std::make_unique<OpenglShader>(kFullFrameQuadVertexShader, blendLayerFragmentSource(mode_));
        quad_.program->addAttribute("position", 0);
        quad_.program->addAttribute("input_uv", 1);
        ++programsMade_;
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    OpenglShader &program = *quad_.program;
    program.use();
    if (program.program() == 0)
        return;
    quad_.bindVertices(kBlendQuadVertices);
    program.setAttributePointer3(0, kQuadPositionOffset, kQuadVertexStride);
    program.setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
    program.setTexture("baseTexture", base, 0);
    program.setTexture("blendTexture", blend, 1);
    program.setUniform1f("alpha_s", alpha);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
    program.disableAttribute(0);
    program.disableAttribute(1);
    QuadObjects::unbind();
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::Glow
