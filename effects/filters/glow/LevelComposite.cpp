#include "effects/filters/glow/LevelComposite.hpp"

#include "effects/filters/glow/GlowShaders.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <memory>
#include <string>

using namespace gl;

namespace Orvyn::Glow {

LevelComposite::LevelComposite()
{
    quad_.program = std::make_unique<OpenglShader>(kFullFrameQuadVertexShader, levelCompositeFragmentSource());
    quad_.program->addAttribute("position", 0);
    quad_.program->addAttribute("input_uv", 1);
}

void LevelComposite::draw(std::span<const GLuint> textures, std::span<const double> weights)
{
    const std::size_t levels = weights.size() == 2 * textures.size() ? std::min(textures.size(), kCompositeLevels) : 0;

    OpenglShader &program = *quad_.program;
    // Current before any uniform is set: the setters act on the current
    // program.
    program.use();
    if (program.program() == 0)
        return;
    quad_.bindVertices(kFullFrameQuadVertices);
    program.setAttributePointer3(0, kQuadPositionOffset, kQuadVertexStride);
    program.setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
    for (std::size_t k = 0; k < kCompositeLevels; ++k) {
        const std::string index = std::to_string(k);
        const bool present = k < levels;
        program.setUniform2f(("m" + index).c_str(), present ? static_cast<float>(weights[2 * k]) : 0.0f,
                             present ? static_cast<float>(weights[2 * k + 1]) : 0.0f);
        program.setTexture(("t" + index).c_str(), present ? textures[k] : 0, static_cast<int>(k));
    }
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
    program.disableAttribute(0);
    program.disableAttribute(1);
    QuadObjects::unbind();
    for (int unit = static_cast<int>(kCompositeLevels) - 1; unit >= 0; --unit) {
        glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace Orvyn::Glow
