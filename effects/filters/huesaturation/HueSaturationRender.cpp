#include "effects/filters/huesaturation/HueSaturationRender.hpp"

#include "effects/common/YiqHueTurn.hpp"

#include <cmath>

namespace Orvyn::GaussianBlur {

// The hue turn is the suite's shared one (effects/common/YiqHueTurn.hpp).
// Saturation mixes about a luminance of its own weights, not the Y row.
std::string HueSaturationRender::colourStepGlsl()
{
    return std::string(kTurnHueGlsl) + R"(
uniform float hueAdjust;
uniform float saturation;
const vec3 luminanceWeighting = vec3(0.2125, 0.7154, 0.0721);
vec3 colourStep(vec4 c)
{
    vec3 rgb = turnHue(c, hueAdjust);
    float luminance = dot(rgb, luminanceWeighting);
    return mix(vec3(luminance), rgb, saturation);
}
)";
}

void HueSaturationRender::setUniforms(OpenglShader &program) const
{
    // Taken modulo 360 before the conversion, so 360 turns exactly as 0.
    constexpr double kRadiansPerDegree = 0.017453292519943;
    const double hueAdjust = std::fmod(static_cast<double>(hue_), 360.0) * kRadiansPerDegree;
    program.setUniform1f("hueAdjust", static_cast<float>(hueAdjust));
    program.setUniform1f("saturation", saturation_);
}

} // namespace Orvyn::GaussianBlur
