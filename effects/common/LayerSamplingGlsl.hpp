// GLSL for effects that sample a layer at moved positions and say what lies
// beyond its edges. Paste after kSwapChannelGlsl and kPremultipliedReadGlsl
// (framework/render/ShaderConventions.hpp).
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
// sampleStraight reads an 8-bit upload (host channel order) at texture
// coordinates p as premultipliedBilinear does (what lies under alpha 0
// never bleeds in, edges clamped) and returns straight red, green, blue,
// alpha. At texel centres it returns the texel exactly. An image of another
// size than the frame is stretched over it.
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
vec4 sampleStraight(sampler2D image, vec2 p)
{
    vec4 c = premultipliedBilinear(image, p, 1.0);
    return c.a > 0.0 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
}
)";

} // namespace Orvyn
