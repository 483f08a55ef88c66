// GLSL for effects that sample a layer at moved positions and say what lies
// beyond its edges. Paste after kSwapChannelGlsl.
//
//   kStraightSampleGlsl: vec4 sampleStraight(sampler2D image, vec2 p)
//   kEdgeModeGlsl:       vec2 uvMap(vec2 p, int mode), where texture
//                        coordinates p read; float pixelAlpha(vec2 p, int
//                        mode), how much of a sample at p shows
//
// The modes, as the effects' "Edge Type" pop-ups list them:
//   0 Normal  nothing beyond the edges: pixelAlpha is 0 outside [0, 1)
//   1 Repeat  the layer tiles
//   2 Mirror  the layer tiles with every other tile flipped
//   3 Clamp   the edge pixels stretch outwards
// Normal and Clamp read p as it is; the sampler clamps it to the edges.
//
// sampleStraight reads an uploaded image (host channel order) at texture
// coordinates p, filtering bilinearly between the four nearest texels on
// premultiplied colour (what lies under alpha 0 never bleeds in), edges
// clamped, and returns straight red, green, blue, alpha. At texel centres
// it returns the texel exactly. An image of another size than the frame is
// stretched over it.
#pragma once

namespace Orvyn {

inline constexpr const char *kEdgeModeGlsl = R"(
vec2 uvMap(vec2 p, int mode)
{
    if (mode == 1)
        return abs(fract(p));
    if (mode == 2) {
        vec2 f = abs(fract(p));
        return mix(f, 1.0 - f, mod(floor(p), 2.0));
    }
    return p;
}

float pixelAlpha(vec2 p, int mode)
{
    if (mode != 0)
        return 1.0;
    return (p.x >= 0.0 && p.x < 1.0 && p.y >= 0.0 && p.y < 1.0) ? 1.0 : 0.0;
}
)";

inline constexpr const char *kStraightSampleGlsl = R"(
vec4 premultipliedTexel(sampler2D image, ivec2 at, ivec2 last)
{
    vec4 c = swapChannel(texelFetch(image, clamp(at, ivec2(0), last), 0));
    return vec4(c.rgb * c.a, c.a);
}

vec4 sampleStraight(sampler2D image, vec2 p)
{
    ivec2 size = textureSize(image, 0);
    ivec2 last = size - 1;
    vec2 t = p * vec2(size) - 0.5;
    vec2 base = floor(t);
    vec2 f = t - base;
    ivec2 i = ivec2(base);
    vec4 c = mix(mix(premultipliedTexel(image, i, last), premultipliedTexel(image, i + ivec2(1, 0), last), f.x),
                 mix(premultipliedTexel(image, i + ivec2(0, 1), last), premultipliedTexel(image, i + ivec2(1, 1), last), f.x),
                 f.y);
    return c.a > 0.0 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
}
)";

} // namespace Orvyn
