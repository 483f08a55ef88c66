// The fragment program of "QX Chroma Key".
//
// Each pixel's distance from the key is measured in the Cb-Cr plane and
// averaged over a small neighbourhood: the pixel itself once, and twice
// each four samples that lie one layer pixel off along one axis and half
// a pixel along the other, blended from the pixels around them as
// premultiplied colour (a weight of 9 in all). At full size each falls
// between two pixels; in a preview, within a render pixel over the
// divisor. Beyond the similarity the alpha ramps up over the
// smoothness and the key's tint fades out over the spill, both as the 1.5
// power of the ramp; within it the pixel is transparent and grey.
#pragma once

#include <string>

namespace Orvyn::ChromaKey {

// Uniforms: `videoTexture` (unit 0), `multiplier16bit`, `yuv_mat`
// (keyMatrix()), `chroma_key` (the key's Cb and Cr), `pixel_size` (a layer
// pixel in texture coordinates: 1 / width, 1 / height of the layer at full
// size), `similarity`, `smoothness`, `spill` (the sliders / 1000). Takes
// the 20-byte quad's `uv`.
std::string chromaKeyFragmentSource();

} // namespace Orvyn::ChromaKey
