/*
 * Binds up to five level textures with their weight pairs and draws them as one quad. Every slot
 * is set on each draw, so nothing remains from an earlier call with more levels.
 */
#include "effects/filters/glow/LevelComposite.hpp"

#include "effects/filters/glow/GlowShaders.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <string>

using namespace gl;

namespace Orvyn::Glow {

LevelComposite::LevelComposite()
{
    quad_.program = makeFullFrameQuadProgram(levelCompositeFragmentSource());
}

void LevelComposite::draw(std::span<const GLuint> textures, std::span<const double> weights)
{
    // Three textures with six weights fill slots 0 to 2; with five weights the count is 0, and the
    // quad is still drawn with all multipliers zero.
    const std::size_t levels = weights.size() == 2 * textures.size() ? std::min(textures.size(), kCompositeLevels) : 0;

    // Current before any uniform is set: the setters act on the current
    // program.
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    for (std::size_t k = 0; k < kCompositeLevels; ++k) {
        const std::string index = std::to_string(k);
        const bool present = k < levels;
        program.setUniform2f(("m" + index).c_str(), present ? static_cast<float>(weights[2 * k]) : 0.0f,
                             present ? static_cast<float>(weights[2 * k + 1]) : 0.0f);
        program.setTexture(("t" + index).c_str(), present ? textures[k] : 0, static_cast<int>(k));
    }
    quad_.draw();
    // Counting down leaves texture unit 0 active at the end.
    for (int unit = static_cast<int>(kCompositeLevels) - 1; unit >= 0; --unit) {
        glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace Orvyn::Glow
