/*
 * Assembles the fragment program that decides, for each pixel, how much dot covers it. halfTone()
 * turns the pixel into the grid's axes, snaps it to a cell centre and turns that back by
 * multiplying from the left, which applies the rotation's inverse; the input sampled there sets
 * the radius. main() does this for the pixel's own cell and its four side neighbours and keeps the
 * smallest result. The neighbours matter because a radius can near 0.6 of the cell: at size 25
 * that is 15 pixels, while the cell's side is 12.5 from its centre.
 */
#include "effects/generators/halftone/HalfToneShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::HalfTone {

namespace {

constexpr const char *kHead = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform float size;
uniform float bgAlpha;
uniform int affectType;
uniform float affectRange;
uniform float invertAffect;
uniform vec2 viewPort;
uniform vec2 origin;
uniform vec4 foreground;
uniform vec4 background;
uniform float rotation;
out vec4 colourOut;
)";

// The cell centres fall between pixels, so the input is sampled bilinearly
// on premultiplied colour: what lies under alpha 0 never shows. The affect
// values are the chosen channel (or the luminosity) times alpha, which is
// what premultiplied colour holds.
constexpr const char *kBody = R"(
const vec3 W = vec3(0.2125, 0.7154, 0.0721);

float affect(vec4 premultiplied)
{
    vec4 values = vec4(dot(premultiplied.rgb, W), premultiplied.r, premultiplied.g, premultiplied.b);
    return values[affectType];
}

float map(float v, float srcStart, float srcEnd, float dstStart, float dstEnd)
{
    return dstStart + (dstEnd - dstStart) * (v - srcStart) / (srcEnd - srcStart);
}

// A weight below the range's cut, or exactly 1 (a transparent or pure
// black sample without inversion), makes no dot.
float colorWeight(vec4 premultiplied)
{
    float aV = affect(premultiplied);
    float weight = mix(1.0 - aV, aV, invertAffect);
    weight = step(affectRange, weight) * sign(abs(weight - 1.0)) * weight;
    return map(weight, 0.0, 1.0, 0.0, 1.0 - affectRange);
}

// 1 (no dot) for a radius below half a pixel; else 0 inside the dot and 1
// outside, with a one-pixel soft edge.
float d2alpha(float d, float r)
{
    return mix(1.0, smoothstep(r - 0.5, r + 0.5, d), step(0.5, r));
}

vec2 grid(vec2 px, float S)
{
    return px - mod(px, S);
}

mat2 rotm(float r)
{
    return mat2(cos(r), -sin(r), sin(r), cos(r));
}

float halfTone(vec2 pos, float radius, vec2 offset, mat2 rot)
{
    vec2 sampleLoc = grid(rot * pos, size) + size * 0.5;
    sampleLoc = (sampleLoc + offset) * rot;
    vec4 sampled = premultipliedBilinear(videoTexture, (sampleLoc + origin) / viewPort, multiplier16bit);
    float d = colorWeight(sampled) * radius;
    return d2alpha(length(sampleLoc - pos), d);
}

void main()
{
    vec2 pos = gl_FragCoord.xy - origin;
    float radius = size * 0.6;
    mat2 rot = rotm(rotation);
    // A dot reaching into a neighbouring cell is drawn there too.
    float alpha = halfTone(pos, radius, vec2(0.0), rot);
    alpha = min(alpha, halfTone(pos, radius, vec2(-size, 0.0), rot));
    alpha = min(alpha, halfTone(pos, radius, vec2(size, 0.0), rot));
    alpha = min(alpha, halfTone(pos, radius, vec2(0.0, -size), rot));
    alpha = min(alpha, halfTone(pos, radius, vec2(0.0, size), rot));
    vec3 color = mix(foreground.rgb, mix(foreground.rgb, background.rgb, alpha), bgAlpha);
    float a = mix(1.0 - alpha, 1.0, bgAlpha);
    colourOut = vec4(color * a, a);
}
)";

} // namespace

std::string halfToneFragmentSource()
{
    // GLSL needs a function declared before its first call. kBody calls premultipliedBilinear
    // without defining it, so the shared read text goes ahead of kBody.
    return effectFragmentSource(std::string(kHead) + kPremultipliedReadGlsl + kBody);
}

} // namespace Orvyn::HalfTone
