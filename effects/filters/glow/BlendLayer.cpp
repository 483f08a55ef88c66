#include "effects/filters/glow/BlendLayer.hpp"

#include "effects/filters/glow/BlendModes.hpp"
#include "effects/filters/glow/GlowShaders.hpp"
#include "framework/render/LastPass.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <string>

using namespace gl;

namespace Orvyn::Glow {

void BlendLayer::draw(GLuint base, std::span<const GLuint> levels, std::span<const double> weights, int mode,
                      float alpha, float multiplier16bit, bool hostOutput)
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
    const std::size_t present =
        weights.size() == 2 * levels.size() ? std::min(levels.size(), kCompositeLevels) : 0;
    // Level k on unit k + 1; the slots beyond the levels given add nothing.
    for (std::size_t k = 0; k < kCompositeLevels; ++k) {
        const std::string index = std::to_string(k);
        const bool level = k < present;
        program.setUniform2f(("m" + index).c_str(), level ? static_cast<float>(weights[2 * k]) : 0.0f,
                             level ? static_cast<float>(weights[2 * k + 1]) : 0.0f);
        program.setTexture(("t" + index).c_str(), level ? levels[k] : 0, static_cast<int>(k) + 1);
    }
    program.setUniform1f("alpha_s", alpha);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    setHostOutput(program, hostOutput);
    quad_.draw();
    for (int unit = static_cast<int>(kCompositeLevels); unit >= 0; --unit) {
        glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace Orvyn::Glow
