// GLSL that every pass sampling a host image shares.
//
// Uploaded images keep the host's channel order, alpha first: texel red
// holds alpha, green red, blue green, alpha blue. A pass multiplies a sample
// by the `multiplier16bit` uniform (16-bit channels reach 0..1 only then)
// and reorders it with swapChannel into straight red, green, blue, alpha;
// it writes premultiplied colour.
//
// How a pass reads decides what it may show:
// - A pass that reads an image at the pixel it writes (the same size, one
//   texel per pixel) reads it with texelAtFragment. A linear read at a
//   texel centre is not exact here: texture coordinates interpolated across
//   the frame are a few 1e-5 of a texel off, and that much of a neighbour
//   mixes in. A low gamma turns such a trace beside white into a visible
//   grey.
// - A pass that mixes texels of a host image (blurs, resampling) mixes
//   premultiplied colour, read with premultipliedBilinear or
//   premultipliedTexel: the colour stored under alpha 0 then weighs nothing
//   and cannot bleed into the visible edge.
#pragma once

namespace Orvyn {

// Paste into a shader's source after its #version line.
inline constexpr const char *kSwapChannelGlsl = R"(
vec4 swapChannel(vec4 c)
{
    return vec4(c.g, c.b, c.a, c.r);
}
)";

// Fragment shaders: `vec4 texelAtFragment(sampler2D image)`, the texel of
// `image` under the fragment being written, as stored. For passes drawn
// over the whole of a target of the image's size with the viewport at the
// origin (the render target's layers and render-to-texture both are), in
// which texture row 0 is framebuffer row 0. Needs nothing else pasted.
inline constexpr const char *kTexelAtFragmentGlsl = R"(
vec4 texelAtFragment(sampler2D image)
{
    return texelFetch(image, ivec2(gl_FragCoord.xy), 0);
}
)";

// Paste after kSwapChannelGlsl. Reads of a host image (host channel order,
// straight colour) that give premultiplied red, green, blue, alpha:
//   premultipliedTexel(image, texel, multiplier16bit): one texel by index;
//   premultipliedBilinear(image, uv, multiplier16bit): the image at texture
//     coordinates uv as linear filtering with clamped edges reads it, each
//     of the four texels premultiplied before they are mixed;
//   premultipliedLinear(image, uv, axis, multiplier16bit): the same along
//     `axis` only ((1, 0) or (0, 1)), for one-dimensional filters such as a
//     pass of a separable blur: across the axis it reads the nearest texel,
//     so two texels are read, not four. Where uv lies on texel centres
//     across the axis it gives what premultipliedBilinear gives.
// An opaque texel's colour is unchanged by premultiplying, so over opaque
// pixels premultipliedBilinear gives what a linear read of the image would,
// but for one thing: a position within 1/512 of a texel of a texel centre
// reads that texel alone, exactly, where texture coordinates interpolated
// across the frame would have mixed in a trace of its neighbours.
inline constexpr const char *kPremultipliedReadGlsl = R"(
vec4 premultipliedTexel(sampler2D image, ivec2 texel, float multiplier16bit)
{
    vec4 c = swapChannel(texelFetch(image, texel, 0) * multiplier16bit);
    return vec4(c.rgb * c.a, c.a);
}

vec4 premultipliedBilinear(sampler2D image, vec2 uv, float multiplier16bit)
{
    ivec2 last = textureSize(image, 0) - 1;
    vec2 t = uv * vec2(last + 1) - 0.5;
    vec2 centre = round(t);
    t = mix(t, centre, lessThan(abs(t - centre), vec2(1.0 / 512.0)));
    vec2 base = floor(t);
    vec2 f = t - base;
    ivec2 i = ivec2(base);
    vec4 c00 = premultipliedTexel(image, clamp(i, ivec2(0), last), multiplier16bit);
    vec4 c10 = premultipliedTexel(image, clamp(i + ivec2(1, 0), ivec2(0), last), multiplier16bit);
    vec4 c01 = premultipliedTexel(image, clamp(i + ivec2(0, 1), ivec2(0), last), multiplier16bit);
    vec4 c11 = premultipliedTexel(image, clamp(i + ivec2(1, 1), ivec2(0), last), multiplier16bit);
    return mix(mix(c00, c10, f.x), mix(c01, c11, f.x), f.y);
}

vec4 premultipliedLinear(sampler2D image, vec2 uv, ivec2 axis, float multiplier16bit)
{
    ivec2 last = textureSize(image, 0) - 1;
    vec2 t = uv * vec2(last + 1) - 0.5;
    vec2 centre = round(t);
    t = mix(t, centre, lessThan(abs(t - centre), vec2(1.0 / 512.0)));
    vec2 along = vec2(axis);
    vec2 cell = mix(centre, floor(t), along);
    float f = dot(t - cell, along);
    ivec2 i = ivec2(cell);
    vec4 c0 = premultipliedTexel(image, clamp(i, ivec2(0), last), multiplier16bit);
    vec4 c1 = premultipliedTexel(image, clamp(i + axis, ivec2(0), last), multiplier16bit);
    return mix(c0, c1, f);
}
)";

// The host's pixel for a texel of the render's layer holding premultiplied
// red, green, blue, alpha: alpha first, straight colour, scaled to the
// host's range by 1 / multiplier16bit. Alpha exactly 0 carries no colour:
// it leaves as all zeros rather than as a division by zero. `normalised`
// (the base buffer holds 0..1) caps the value at 1 before the scale: colour
// brighter than its alpha would otherwise leave above the host's range.
// The composite's output quad writes this; so does a render's last pass
// when it writes the host's pixels itself.
inline constexpr const char *kHostPixelGlsl = R"(
vec4 hostPixel(vec4 texel, float multiplier16bit, bool normalised)
{
    vec4 c = texel.a == 0.0 ? vec4(0.0) : vec4(texel.a, texel.rgb / texel.a);
    if (normalised)
        c = min(c, vec4(1.0));
    return c / multiplier16bit;
}
)";

// `c` as an 8-bit texture stores it and a read gives it back: clamped to
// 0..1 and rounded to the nearest 255th, a tie to the even step, as this
// rasteriser rounds what it writes. For a pass that does in one what two
// did through an 8-bit texture and must give the same bytes.
inline constexpr const char *kStoredAsUnorm8Glsl = R"(
vec4 storedAsUnorm8(vec4 c)
{
    return roundEven(clamp(c, 0.0, 1.0) * 255.0) * (1.0 / 255.0);
}
)";

// The end of a render's last pass, which writes either the render's layer
// or, with `hostOutput` set (OpenglRenderTarget::beginHostOutputPass gave
// true), the host's pixels themselves: `premultiplied` as it is, or the
// pixel the composite would have made of it once stored in the 8-bit
// layer. Only an 8-bit layer takes such a pass, so the multiplier is 1.
// Needs kStoredAsUnorm8Glsl and kHostPixelGlsl before it.
inline constexpr const char *kLayerOrHostPixelGlsl = R"(
uniform bool hostOutput;
vec4 layerOrHostPixel(vec4 premultiplied)
{
    return hostOutput ? hostPixel(storedAsUnorm8(premultiplied), 1.0, true) : premultiplied;
}
)";

} // namespace Orvyn
