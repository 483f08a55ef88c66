// GLSL that every pass sampling a host image shares.
//
// Uploaded images keep the host's channel order, alpha first: texel red
// holds alpha, green red, blue green, alpha blue. A pass multiplies a sample
// by the `multiplier16bit` uniform (16-bit channels reach 0..1 only then)
// and reorders it with swapChannel into straight red, green, blue, alpha;
// it writes premultiplied colour.
#pragma once

namespace Orvyn {

// Paste into a shader's source after its #version line.
inline constexpr const char *kSwapChannelGlsl = R"(
vec4 swapChannel(vec4 c)
{
    return vec4(c.g, c.b, c.a, c.r);
}
)";

} // namespace Orvyn
