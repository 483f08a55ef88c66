#include "effects/filters/glow/GlowBlurSource.hpp"

#include "framework/blur/BlurShaderSource.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::Glow {
namespace {

// Between the common declarations and main: the threshold, the hook every
// sample goes through (defined after main) and what the threshold needs to
// weigh a texel's luma.
std::string readTextureDeclarations()
{
    return std::string("uniform float threshold;\n"
                       "vec4 readTexture(sampler2D tex, vec2 coordinate);\n"
                       "const vec3 lumaWeight = vec3(0.299, 0.587, 0.114);\n") +
           kSwapChannelGlsl;
}

// Texels are in the host's order, alpha first: the luma is taken of their
// colour in red, green, blue order, and the texel is kept or dropped whole.
constexpr const char *kThresholdReadTexture = R"(
vec4 readTexture(sampler2D tex, vec2 coordinate)
{
    vec4 c = texture(tex, coordinate);
    float v = dot(swapChannel(c).rgb, lumaWeight);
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
    const std::vector<float> weights = glowBlurWeights(radius.roundedSigma, radius.radius);
    return mergeTapPairs(weights);
}

std::string glowBlurVertexSource(const GaussianKernel &kernel)
{
    return blurVertexSource(kernel);
}

std::string glowBlurFragmentSource(const GaussianKernel &kernel, bool thresholdPass)
{
    BlurFragmentStyle style;
    style.declarations = readTextureDeclarations();
    style.sampleFunction = "readTexture";
    style.ending = "colourOut = sum;";
    style.definitions = thresholdPass ? kThresholdReadTexture : kPlainReadTexture;
    return blurFragmentSource(kernel, style);
}

} // namespace Orvyn::Glow
