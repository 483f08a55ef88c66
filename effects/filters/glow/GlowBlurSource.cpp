#include "effects/filters/glow/GlowBlurSource.hpp"

#include "framework/blur/BlurShaderSource.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::Glow {
namespace {

// Between the common declarations and main: the threshold, the hook every
// sample goes through (defined after main) and, for the read of the input,
// what it needs to premultiply texels and weigh a sample's luma.
std::string readTextureDeclarations(bool readsInput)
{
    std::string declarations = "uniform float threshold;\n"
                               "vec4 readTexture(sampler2D tex, vec2 coordinate);\n";
    if (readsInput)
        declarations += std::string("const vec3 lumaWeight = vec3(0.299, 0.587, 0.114);\n") + kSwapChannelGlsl +
                        kPremultipliedReadGlsl;
    return declarations;
}

// The input's texels are mixed premultiplied (an 8-bit layer: multiplier
// 1), along the pass's direction only: every sample lies on texel centres
// across it. The luma is that of the sample's colour, un-premultiplied,
// and the sample is kept or dropped whole. A sample of transparent texels
// only has no colour and is dropped.
constexpr const char *kThresholdReadTexture = R"(
vec4 readTexture(sampler2D tex, vec2 coordinate)
{
    vec4 c = premultipliedLinear(tex, coordinate, ivec2(texelOffset), 1.0);
    float v = c.a > 0.0 ? dot(c.rgb, lumaWeight) / c.a : 0.0;
    float a = smoothstep(threshold, threshold + 0.01, v);
    return mix(vec4(0.0), c, a);
}
)";

constexpr const char *kPlainReadTexture = R"(
vec4 readTexture(sampler2D tex, vec2 coordinate)
{
    return texture(tex, coordinate);
}
)";

} // namespace

std::vector<float> glowBlurWeights(double roundedSigma, int radius)
{
    std::vector<float> weights = gaussianTaps(roundedSigma, radius);
    if (weights.empty())
        return {1.0f};
    float tail = 0.0f;
    for (std::size_t i = 1; i < weights.size(); ++i)
        tail += weights[i];
    const float sum = weights[0] + 2.0f * tail;
    for (float &w : weights)
        w /= sum;
    return weights;
}

GaussianKernel glowBlurKernel(const BlurRadius &radius)
{
    return mergeTapPairs(glowBlurWeights(radius.roundedSigma, radius.radius));
}

std::string glowBlurVertexSource(const GaussianKernel &kernel)
{
    return blurVertexSource(kernel);
}

std::string glowBlurFragmentSource(const GaussianKernel &kernel, bool readsInput)
{
    BlurFragmentStyle style;
    style.declarations = readTextureDeclarations(readsInput);
    style.sampleFunction = "readTexture";
    style.ending = "colourOut = sum;";
    style.definitions = readsInput ? kThresholdReadTexture : kPlainReadTexture;
    return blurFragmentSource(kernel, style);
}

} // namespace Orvyn::Glow
