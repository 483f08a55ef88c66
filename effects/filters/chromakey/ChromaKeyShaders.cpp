/*
 * Builds the keying shader's source from its uniforms, shared sampling code and the keying itself.
 * In the shader, the filtered chroma distance less the similarity gives one excess, which drives
 * two separate ramps: one for alpha, one for how much colour survives.
 */
#include "effects/filters/chromakey/ChromaKeyShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/LayerSamplingGlsl.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::ChromaKey {

namespace {

// These names must match those the renderer sets, and the types its setter calls.
constexpr const char *kHeader = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform mat4 yuv_mat;
uniform vec2 chroma_key;
uniform vec2 pixel_size;
uniform float similarity;
uniform float smoothness;
uniform float spill;
out vec4 colourOut;
)";

// With similarity 0.08, smoothness 0.07 and spill 0.1, a distance of 0.115 leaves an excess of
// 0.035: alpha is multiplied by 0.5 to the power 1.5, about 0.35, and about 0.21 of the colour is
// kept over its grey. The grey mix runs on straight colour, so premultiplying has to come last,
// with the alpha already reduced.
constexpr const char *kBody = R"(
float saturate(float v)
{
    return clamp(v, 0.0, 1.0);
}

float chromaDistance(vec3 rgb)
{
    return distance(chroma_key, (yuv_mat * vec4(rgb, 1.0)).yz);
}

// The colour between pixels as the visible ones give it: mixed
// premultiplied, so what lies under alpha 0 never counts and a translucent
// pixel keeps its colour; where all is transparent, black.
float sampledDistance(vec2 position)
{
    return chromaDistance(sampleStraight(videoTexture, position).rgb);
}

// The outer samples sit at (+-1, +-1/2) and (+-1/2, -+1) layer pixels, a
// pinwheel around the pixel: at full size each falls between two pixels,
// which are blended. The centre counts once, each outer sample twice.
float filteredDistance(vec3 centre, vec2 position)
{
    vec2 halfPixel = pixel_size / 2.0;
    vec2 alongX = vec2(pixel_size.x, halfPixel.y);
    vec2 alongY = vec2(halfPixel.x, -pixel_size.y);
    float outer = sampledDistance(position - alongX) + sampledDistance(position + alongX) +
                  sampledDistance(position - alongY) + sampledDistance(position + alongY);
    return (chromaDistance(centre) + 2.0 * outer) / 9.0;
}

// How far `excess` lies into a ramp of `width`, to the power 1.5: 0 at or
// before its start, 1 at or past its end. A ramp of no width is a step
// (not 0 / 0): a distance of the similarity still counts as within it.
float ramp(float excess, float width)
{
    if (width <= 0.0)
        return excess > 0.0 ? 1.0 : 0.0;
    return pow(saturate(excess / width), 1.5);
}

void main()
{
    vec4 c = swapChannel(texelAtFragment(videoTexture));
    float excess = filteredDistance(c.rgb, uv) - similarity;
    c.a *= ramp(excess, smoothness);
    float spillKept = ramp(excess, spill);
    float luma = saturate(dot(c.rgb, vec3(0.2126, 0.7152, 0.0722)));
    c.rgb = mix(vec3(luma), c.rgb, spillKept);
    colourOut = vec4(c.rgb * c.a, c.a) * multiplier16bit;
}
)";

} // namespace

std::string chromaKeyFragmentSource()
{
    // The order matters: GLSL needs uniforms and functions declared before their use, so the body
    // goes after the header and the sampling code.
    return effectFragmentSource(std::string(kHeader) + kPremultipliedReadGlsl + kStraightSampleGlsl + kBody);
}

} // namespace Orvyn::ChromaKey
