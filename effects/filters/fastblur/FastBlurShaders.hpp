// Fast Blur's own fragment programs.
#pragma once

#include "effects/filters/fastblur/SmoothResample.hpp"

#include <string>

namespace Orvyn::FastBlur {

// The resampling pass (SmoothResample.hpp) reading as `read` says.
// ReadTexture2 moves the sample position within its texel along a
// smoothstep, which at the centres of a grid twice as fine as `texSize`'s
// texels leaves it where it was. `viewPort` is set for every draw but not
// needed by this read.
std::string resampleFragmentSource(ResampleRead read);

// The pass when there is nothing to blur: each pixel's own texel of the
// input, read exactly, converted and premultiplied as any effect writes it;
// a last pass, so it ends with layerOrHostPixel (lastPassOutputGlsl before
// it).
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
    colourOut = layerOrHostPixel(vec4(colour.rgb * colour.a, colour.a));
}
)";

} // namespace Orvyn::FastBlur
