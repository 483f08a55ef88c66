#include "effects/filters/glow/GlowBlurSource.hpp"

#include "framework/blur/BlurShaderSource.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::Glow {
namespace {

// Between the common declarations and main: the threshold, the hook every
// sample goes through (defined after main) and, for the read of the input,
// what it needs to premultiply texels and weigh a sample's luma.
std::string readTextureDeclarations(LevelRead read)
{
    std::string declarations = "uniform float threshold;\n"
                               "vec4 readTexture(sampler2D tex, vec2 coordinate);\n";
    if (read == LevelRead::ThresholdedInput)
        declarations += std::string("const vec3 lumaWeight = vec3(0.299, 0.587, 0.114);\n"
                                    "vec4 thresholded(vec4 c);\n") +
                        kSwapChannelGlsl + kPremultipliedReadGlsl;
    return declarations;
}

// The input's texels are mixed premultiplied (an 8-bit layer: multiplier
// 1), along the pass's direction only: every sample lies on texel centres
// across it. The luma is that of the sample's colour, un-premultiplied,
// and the sample is kept or dropped whole. A sample of transparent texels
// only has no colour and is dropped.
constexpr const char *kThresholdReadTexture = R"(
vec4 thresholded(vec4 c)
{
    float v = c.a > 0.0 ? dot(c.rgb, lumaWeight) / c.a : 0.0;
    float a = smoothstep(threshold, threshold + 0.01, v);
    return mix(vec4(0.0), c, a);
}

vec4 readTexture(sampler2D tex, vec2 coordinate)
{
    return thresholded(premultipliedLinear(tex, coordinate, ivec2(texelOffset), 1.0));
}
)";

constexpr const char *kPlainReadTexture = R"(
vec4 readTexture(sampler2D tex, vec2 coordinate)
{
    return texture(tex, coordinate);
}
)";

// The centre tap of a pass that reads a texture of its own size lies on
// the texel under the fragment: one fetch gives what the mixing read gives
// there (premultipliedLinear snaps to the texel; a linear filter with 8-bit
// weights puts none on the neighbours).
std::string centreSample(LevelRead read)
{
    switch (read) {
    case LevelRead::ThresholdedInput:
        return "thresholded(premultipliedTexel(videoTexture, ivec2(gl_FragCoord.xy), 1.0))";
    case LevelRead::SameSize:
        return "texelFetch(videoTexture, ivec2(gl_FragCoord.xy), 0)";
    case LevelRead::HalvedLevel:
        break;
    }
    return {};
}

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

std::string glowBlurFragmentSource(const GaussianKernel &kernel, LevelRead read)
{
    const bool readsInput = read == LevelRead::ThresholdedInput;
    BlurFragmentStyle style;
    style.declarations = readTextureDeclarations(read);
    style.sampleFunction = "readTexture";
    style.centreSample = centreSample(read);
    style.ending = "colourOut = sum;";
    style.definitions = readsInput ? kThresholdReadTexture : kPlainReadTexture;
    return blurFragmentSource(kernel, style);
}

} // namespace Orvyn::Glow
