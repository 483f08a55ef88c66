#include "effects/filters/gamma/GammaRender.hpp"

namespace Orvyn::GaussianBlur {

// GLSL leaves pow(0, 0) undefined, and drivers that compute it as
// exp2(0 * log2(0)) give NaN. At gamma 0 every channel is 1, 0 included,
// as C's pow defines 0 to the power 0.
std::string GammaRender::colourStepGlsl()
{
    return R"(
uniform float gamma;
vec3 colourStep(vec4 c)
{
    if (gamma == 0.0)
        return vec3(1.0);
    return pow(c.rgb, vec3(gamma));
}
)";
}

void GammaRender::setUniforms(OpenglShader &program) const
{
    program.setUniform1f("gamma", gamma_);
}

} // namespace Orvyn::GaussianBlur
