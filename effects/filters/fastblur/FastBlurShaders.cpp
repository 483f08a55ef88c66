/*
 * Builds the resampling pass's fragment source from text pieces: a shared head, one of two readAt
 * functions chosen by the ResampleRead value, and a shared main part that calls it. Both readers
 * have the same signature, so the smoothing is written once.
 */
#include "effects/filters/fastblur/FastBlurShaders.hpp"

#include "framework/render/LastPass.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::FastBlur {
namespace {

constexpr const char *kResampleHead = R"(#version 330
in vec2 uv;
uniform vec2 viewPort;
uniform vec2 texSize;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
out vec4 colourOut;
)";

// `readAt` is the read at texture coordinates: the mixing is the same
// bilinear filter either way.
constexpr const char *kHostImageRead = R"(
vec4 readAt(sampler2D tex, vec2 at)
{
    return premultipliedBilinear(tex, at, multiplier16bit);
}
)";

constexpr const char *kPlainRead = R"(
vec4 readAt(sampler2D tex, vec2 at)
{
    return textureLod(tex, at, 0.0);
}
)";

// At f = 0.5 the smoothstep gives 0.25 * 2.0 = 0.5 and p stays put; f = 0.25 becomes about 0.16,
// pulling the read towards the nearer texel centre.
constexpr const char *kResampleMain = R"(
vec4 ReadTexture2(sampler2D tex, vec2 pos, vec2 size)
{
    vec2 p = pos * size + 0.5;
    vec2 i = floor(p);
    vec2 f = fract(p);
    p = i + f * f * (3.0 - 2.0 * f);
    return readAt(tex, (p - 0.5) / size);
}

void main()
{
    colourOut = layerOrHostPixel(ReadTexture2(videoTexture, uv, texSize));
}
)";

} // namespace

std::string resampleFragmentSource(ResampleRead read)
{
    // The enlargement is the render's last pass.
    std::string source = kResampleHead + lastPassOutputGlsl();
    // GLSL wants a function declared before it is called, so the helpers precede kHostImageRead,
    // and either readAt precedes kResampleMain.
    if (read == ResampleRead::PremultipliedHostImage)
        source += std::string(kSwapChannelGlsl) + kPremultipliedReadGlsl + kHostImageRead;
    else
        source += kPlainRead;
    return source + kResampleMain;
}

} // namespace Orvyn::FastBlur
