/*
 * Gives the shared colour pass its contrast and brightness step, with the values for its uniforms.
 */
#include "effects/filters/contrast/ContrastRender.hpp"

namespace Orvyn::GaussianBlur {

std::string ContrastRender::colourStepGlsl()
{
    return R"(
uniform float contrast;
uniform float brightness;
vec3 colourStep(vec4 c)
{
    vec3 rgb = (c.rgb - 0.5) * contrast + 0.5;
    return rgb + brightness;
}
)";
}

void ContrastRender::setUniforms(OpenglShader &program) const
{
    program.setUniform1f("contrast", contrast_);
    // At contrast 2 and brightness -50, a channel of 0.75 becomes 1.0, then 0.5.
    program.setUniform1f("brightness", static_cast<float>(static_cast<double>(brightness_) / 100.0));
}

} // namespace Orvyn::GaussianBlur
