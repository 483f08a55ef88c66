// The fragment shader of the glow's full-frame pass, which sums the levels
// and lays the glow over the input. It runs with the framework's quad
// vertex shader (kFullFrameQuadVertexShader).
#pragma once

#include <cstddef>
#include <string>

namespace Orvyn::Glow {

// Levels the glow sums; a pyramid never has more.
inline constexpr std::size_t kCompositeLevels = 5;

// The glow over the input (`baseTexture`, host order, straight colour) in
// `mode` (clamped). The glow is the sum over k = 0..4 of texture(t<k>, uv)
// x m<k>.x + m<k>.y, the level textures and the sum holding premultiplied
// red, green, blue, alpha, taken as an 8-bit image holds it. Where the
// glow's alpha is below 0.0001 the input is written unchanged. The input is
// read exactly at the pixel being written. Written through layerOrHostPixel
// (LastPass.hpp): premultiplied, or with `hostOutput` as the host's pixel of
// the 8-bit layer that would have held it.
std::string blendLayerFragmentSource(int mode);

} // namespace Orvyn::Glow
