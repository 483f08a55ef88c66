// Fast Blur's own fragment programs.
#pragma once

namespace Orvyn::FastBlur {

// The resampling read (SmoothResample.hpp): ReadTexture2 moves the sample
// position within its texel along a smoothstep, which at the centres of a
// grid twice as fine as `texSize`'s texels leaves it where it was.
// `viewPort` and `multiplier16bit` are set for every draw but not needed by
// this read.
inline constexpr const char *kResampleFragmentShader = R"(#version 330
in vec2 uv;
uniform vec2 viewPort;
uniform vec2 texSize;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
out vec4 colourOut;

vec4 ReadTexture2(sampler2D tex, vec2 pos, vec2 size)
{
    vec2 p = pos * size + 0.5;
    vec2 i = floor(p);
    vec2 f = fract(p);
    p = i + f * f * (3.0 - 2.0 * f);
    return textureLod(tex, (p - 0.5) / size, 0.0);
}

void main()
{
    colourOut = ReadTexture2(videoTexture, uv, texSize);
}
)";

// The pass when there is nothing to blur: each pixel's own texel of the
// input, read exactly, converted and premultiplied as any effect writes it.
// Drawn with the output quad's vertex shader, whose vec3 position gets
// z = 0 from the 2-float attribute.
inline constexpr const char *kCopyFragmentBody = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
out vec4 colourOut;

void main()
{
    vec4 colour = swapChannel(texelAtFragment(videoTexture) * multiplier16bit);
    colourOut = vec4(colour.rgb * colour.a, colour.a);
}
)";

} // namespace Orvyn::FastBlur
