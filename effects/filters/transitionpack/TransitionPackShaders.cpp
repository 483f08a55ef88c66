/*
 * Assembles the fragment shader that draws both layers and fades between them. For each pixel,
 * main asks layerColor for the start and the end layer; that maps the pixel through the layer's
 * matrix, reads red, green and blue at slightly different lens strengths, treats the colour and
 * premultiplies it. The two results are then mixed by progress and scaled by multiplier16bit as
 * the last step.
 */
#include "effects/filters/transitionpack/TransitionPackShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/LayerSamplingGlsl.hpp"
#include "effects/common/YiqHueTurn.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::TransitionPack {

namespace {

// These names are matched as strings by the setUniform and setTexture calls in
// TransitionPackRender::draw, so a rename has to happen on both sides.
constexpr const char *kHead = R"(
in vec2 uv;
uniform sampler2D videoTexture0;
uniform sampler2D videoTexture1;
uniform int layerMode;
uniform float multiplier16bit;
uniform vec2 viewPort;
uniform float factor;
uniform float lensDistortion0;
uniform float lensDistortion1;
uniform float chromaticAberration;
uniform mat3 transform0;
uniform mat3 transform1;
uniform bool layerShown0;
uniform bool layerShown1;
uniform vec4 tintColor;
uniform float tint;
uniform float hueAdjust;
uniform float saturation;
uniform float brightness;
uniform float contrast;
out vec4 colourOut;
)";

// Layers are resampled wherever they are moved, scaled, turned or
// distorted (sampleStraight: premultiplied filtering, edges clamped, exact
// at texel centres, so a layer at rest reads its pixels as they are);
// uvMap places the Normal, Repeat and Mirror layer modes.
constexpr const char *kSampling = R"(
vec2 computeLensDistortion(vec2 uv, float k)
{
    vec2 t = uv - 0.5;
    float r2 = t.x * t.x + t.y * t.y;
    return (1.0 + r2 * k) * t + 0.5;
}

vec4 sampleColor(sampler2D image, vec2 uv, float k)
{
    vec4 centre = sampleStraight(image, uvMap(computeLensDistortion(uv, k), layerMode));
    float red = sampleStraight(image, uvMap(computeLensDistortion(uv, k + chromaticAberration), layerMode)).r;
    float blue = sampleStraight(image, uvMap(computeLensDistortion(uv, k - chromaticAberration), layerMode)).b;
    return vec4(red, centre.g, blue, centre.a);
}
)";

// Luminance is taken before the tint, so a saturation of 0 gives the grey of the untreated pixel.
// Contrast pivots on 0.5: at 1.5, a channel of 0.7 becomes 0.8. The Normal mode test uses the
// position before lens distortion, so the lens bends the picture but not the layer's outline; a
// layerUv of (1.2, 0.5) falls in cell (1, 0) and is transparent.
constexpr const char *kColourAndMain = R"(
const vec3 luminanceWeighting = vec3(0.2125, 0.7154, 0.0721);

vec4 colorProcess(vec4 c)
{
    float luminance = dot(c.rgb, luminanceWeighting);
    c.rgb = mix(c.rgb, tintColor.rgb * luminance, tint);
    c.rgb = turnHue(vec4(c.rgb, 0.0), hueAdjust);
    c.rgb = mix(vec3(luminance), c.rgb, saturation);
    c.rgb = c.rgb + brightness;
    c.rgb = (c.rgb - 0.5) * contrast + 0.5;
    return c;
}

// A layer's premultiplied colour at this pixel. A layer scaled to nothing
// is not shown; in Normal mode a layer shows only over its own area.
vec4 layerColor(sampler2D image, mat3 transform, float lens, bool shown)
{
    if (!shown)
        return vec4(0.0);
    vec2 layerUv = (transform * vec3(gl_FragCoord.xy, 1.0)).xy / viewPort;
    vec2 cell = floor(layerUv);
    if (layerMode == 0 && abs(cell.x) + abs(cell.y) > 0.0001)
        return vec4(0.0);
    vec4 c = colorProcess(sampleColor(image, layerUv, lens));
    return vec4(c.rgb * c.a, c.a);
}

// The layers cross-fade as premultiplied colour: a layer fading into
// transparency keeps its colour and loses only opacity, and the colour of a
// transparent pixel weighs nothing in the mix.
void main()
{
    vec4 start = layerColor(videoTexture0, transform0, lensDistortion0, layerShown0);
    vec4 end = layerColor(videoTexture1, transform1, lensDistortion1, layerShown1);
    colourOut = mix(start, end, factor) * multiplier16bit;
}
)";

} // namespace

std::string transitionPackFragmentSource()
{
    // GLSL needs a name declared before its use, which fixes the order: the uniforms, the shared
    // helpers, then the sampling that calls them, and main at the end.
    return effectFragmentSource(std::string(kHead) + kPremultipliedReadGlsl + kStraightSampleGlsl + kEdgeModeGlsl +
                                kTurnHueGlsl + kSampling + kColourAndMain);
}

} // namespace Orvyn::TransitionPack
