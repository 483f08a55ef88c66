#include "effects/filters/colouradjust/ColourAdjustRender.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::GaussianBlur {

namespace {

constexpr const char *kHeader = R"(
uniform sampler2D videoTexture;
uniform float multiplier16bit;
out vec4 colourOut;
)";

// Each pixel reads its own texel, exactly. The step runs on straight colour
// in 0..1, before the 16-bit scale.
constexpr const char *kMain = R"(
void main()
{
    vec4 c = swapChannel(texelAtFragment(videoTexture));
    c.rgb = colourStep(c);
    c *= multiplier16bit;
    colourOut = vec4(c.rgb * c.a, c.a);
}
)";

} // namespace

std::string colourAdjustFragmentSource(const std::string &colourStepGlsl)
{
    return effectFragmentSource(std::string(kHeader) + colourStepGlsl + kMain);
}

void setInputUniforms(OpenglShader &program, GLuint inputTexture, float multiplier16bit)
{
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
}

void unbindInputTexture()
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::GaussianBlur
