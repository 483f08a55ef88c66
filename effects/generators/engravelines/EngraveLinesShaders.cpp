/*
 * Assembles the GLSL text of a one-pass effect that redraws a picture as wavy engraved lines. The
 * program takes each pixel relative to an origin, reduces its brightness to a few steps and lays
 * six line patterns over a background in loop order, so a later pattern covers an earlier one
 * where they cross. The result is scaled by the picture's alpha and premultiplied, with the 16-bit
 * multiplier applied last.
 */
#include "effects/generators/engravelines/EngraveLinesShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"

namespace Orvyn::Brickwork {

namespace {

// `bgColor` carries the wave colour and `layerAlpha` whether the lines take
// the layer's own colour: the names saved programs have always used.
constexpr const char *kHead = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform float threshold;
uniform vec2 viewPort;
uniform vec2 origin;
uniform float bgAlpha;
uniform float layerAlpha;
uniform float waveWidth;
uniform float waveHeight;
uniform float lineScale; // render pixels per full-size pixel
uniform vec4 bgColor;
out vec4 colourOut;
)";

// A layer draws where luma is at most 1.0 - mix(1.01, lumeLevels[l], threshold). At threshold 0
// that limit is -0.01, so even black gets no line; at 1 the limits run from 1.0 down to 0.2. Grey
// 0.7 posterizes to 4/6, about 0.67, and then passes the first two limits, 1.0 and 0.7, but not
// the third, 0.5. An alphaLevels entry is the background's share in the line colour, so 0.0 draws
// at full strength. The tables pair up by index with the loop's six passes.
constexpr const char *kBody = R"(
const float lineSpace = 6.0; // full-size pixels, as are the thicknesses
const float degress2radians = 0.017453292519943;
const float angles[6] = float[6](-45.0, 0.0, 0.0, 90.0, 90.0, 0.0);
const float lumeLevels[6] = float[6](0.0, 0.3, 0.5, 0.6, 0.7, 0.8);
const float alphaLevels[6] = float[6](0.9, 0.3, 0.3, 0.2, 0.0, 0.0);
const float lineThickness[6] = float[6](0.5, 1.0, 1.8, 3.0, 4.0, 5.0);

vec3 RGBToHSV(vec3 c)
{
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = c.g < c.b ? vec4(c.b, c.g, k.w, k.z) : vec4(c.g, c.b, k.x, k.y);
    vec4 q = c.r < p.x ? vec4(p.x, p.y, p.w, c.r) : vec4(c.r, p.y, p.z, p.x);
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 HSVToRGB(vec3 c)
{
    vec4 k = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    vec3 p = abs(fract(c.xxx + k.xyz) * 6.0 - k.www);
    return c.z * mix(k.xxx, clamp(p - k.xxx, 0.0, 1.0), c.y);
}

float posterizeColor(vec3 rgb, float levels)
{
    float cut = 1.0 / levels;
    vec3 hsv = RGBToHSV(rgb);
    hsv.yz = cut * floor(hsv.yz / cut);
    return dot(HSVToRGB(hsv), vec3(0.2125, 0.7154, 0.0721));
}

// 0 on a line, 1 between lines: sine waves repeated every `space` pixels
// with a one-pixel soft edge.
float waveShape(vec2 pos, float w, float h, float lw, float space)
{
    lw = 0.5 * lw;
    float dist = pos.y - sin(pos.x / w) * h;
    dist = mod(dist, space) - 2.0 * lw;
    return smoothstep(lw - 0.5, lw + 0.5, abs(dist));
}

vec4 engraveColor(vec2 pos, vec4 c, vec4 sc)
{
    float luma = posterizeColor(c.rgb, 6.0);
    vec4 bg = mix(vec4(sc.rgb, 0.0), vec4(1.0), bgAlpha);
    vec4 o = bg;
    for (int l = 0; l < 6; ++l) {
        float a = angles[l] * degress2radians;
        vec2 p = vec2(pos.x * cos(a) - pos.y * sin(a), pos.x * sin(a) + pos.y * cos(a));
        float wave = waveShape(p, waveWidth, waveHeight, lineThickness[l] * lineScale, lineSpace * lineScale);
        if (luma <= 1.0 - mix(1.01, lumeLevels[l], threshold)) {
            vec4 cc = mix(sc, bg, alphaLevels[l]);
            o = mix(cc, o, wave);
        }
    }
    return o;
}

void main()
{
    vec2 coords = gl_FragCoord.xy - origin;
    vec4 c = swapChannel(texelAtFragment(videoTexture));
    vec4 sc = mix(bgColor, vec4(c.rgb, 1.0), layerAlpha);
    vec4 color = engraveColor(coords, c, sc);
    color.a *= c.a;
    colourOut = vec4(color.rgb * color.a, color.a) * multiplier16bit;
}
)";

} // namespace

std::string engraveLinesFragmentSource()
{
    // The head goes first because the body uses its uniforms and output. Neither string defines
    // swapChannel or texelAtFragment, so effectFragmentSource has to supply them.
    return effectFragmentSource(std::string(kHead) + kBody);
}

} // namespace Orvyn::Brickwork
