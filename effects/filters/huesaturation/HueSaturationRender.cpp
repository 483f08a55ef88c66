#include "effects/filters/huesaturation/HueSaturationRender.hpp"

#include <cmath>

namespace Orvyn::GaussianBlur {

// The weight rows take the whole colour with 0 for alpha, so alpha never
// contributes. Saturation mixes about a luminance of its own weights, not
// the Y row.
//
// A colour without chroma (black, white, any exact grey) has I = Q = 0,
// where atan has no defined angle and may give NaN, which would then
// spread through sin and cos into the colour. It has no hue to turn
// either, so it keeps I = Q = 0.
const char *const HueSaturationRender::kColourStepGlsl = R"(
uniform float hueAdjust;
uniform float saturation;
const vec4 kRGBToYPrime = vec4(0.299, 0.587, 0.114, 0.0);
const vec4 kRGBToI = vec4(0.595716, -0.274453, -0.321263, 0.0);
const vec4 kRGBToQ = vec4(0.211456, -0.522591, 0.31135, 0.0);
const vec4 kYIQToR = vec4(1.0, 0.9563, 0.6210, 0.0);
const vec4 kYIQToG = vec4(1.0, -0.2721, -0.6474, 0.0);
const vec4 kYIQToB = vec4(1.0, -1.1070, 1.7046, 0.0);
const vec3 luminanceWeighting = vec3(0.2125, 0.7154, 0.0721);
vec3 colourStep(vec4 c)
{
    float YPrime = dot(c, kRGBToYPrime);
    float I = dot(c, kRGBToI);
    float Q = dot(c, kRGBToQ);
    float chroma = sqrt(I * I + Q * Q);
    if (chroma > 0.0) {
        float hue = atan(Q, I) - hueAdjust;
        Q = chroma * sin(hue);
        I = chroma * cos(hue);
    }
    vec4 yIQ = vec4(YPrime, I, Q, 0.0);
    vec3 rgb = vec3(dot(yIQ, kYIQToR), dot(yIQ, kYIQToG), dot(yIQ, kYIQToB));
    float luminance = dot(rgb, luminanceWeighting);
    return mix(vec3(luminance), rgb, saturation);
}
)";

void HueSaturationRender::setUniforms(OpenglShader &program) const
{
    // Taken modulo 360 before the conversion, so 360 turns exactly as 0.
    constexpr double kRadiansPerDegree = 0.017453292519943;
    const double hueAdjust = std::fmod(static_cast<double>(hue_), 360.0) * kRadiansPerDegree;
    program.setUniform1f("hueAdjust", static_cast<float>(hueAdjust));
    program.setUniform1f("saturation", saturation_);
}

} // namespace Orvyn::GaussianBlur
