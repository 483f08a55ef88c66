// The fragment shaders of the glow's two full-frame passes. Both run with
// the framework's quad vertex shader (kFullFrameQuadVertexShader).
#pragma once

#include <cstddef>
#include <string>

namespace Orvyn::Glow {

// Levels the composite sums; a pyramid never has more.
inline constexpr std::size_t kCompositeLevels = 5;

// The glow image: the sum over k = 0..4 of texture(t<k>, uv) x m<k>.x +
// m<k>.y. Level textures hold the blur as premultiplied red, green, blue,
// alpha, and so does the sum. Smaller levels are read at the same uv, the
// linear filter enlarging them.
const std::string &levelCompositeFragmentSource();

// The glow (`blendTexture`, premultiplied red, green, blue, alpha) over the
// input (`baseTexture`, host order, straight colour) in `mode` (clamped),
// written premultiplied. Where the glow's alpha is below
// 0.0001 the input is written unchanged. Both images have the layer's size
// and are read exactly at the pixel being written.
std::string blendLayerFragmentSource(int mode);

} // namespace Orvyn::Glow
