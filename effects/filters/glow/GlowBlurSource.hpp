// The GLSL of one level of the glow's blur pyramid, generated from the
// level's sigma in the same form as the framework's separable blur
// (BlurShaderSource.hpp): the same radius rule, pair merging, vertex shader
// and sample layout, with three differences of its own.
//
// - Its weights are normalised with the sum taken in single precision.
// - Every sample goes through `readTexture`. The first pass of the first
//   level reads the input layer (host channel order, straight colour): each
//   texel is premultiplied before texels are mixed, so colour under alpha 0
//   weighs nothing, and a sample whose colour (un-premultiplied, red, green,
//   blue) has a luma below the `threshold` uniform is dropped, all four
//   channels of it, fading in over a luma band of 0.01. Every other pass
//   reads premultiplied red, green, blue, alpha as it is. A pass that reads
//   a texture of its own size takes its centre tap with one fetch.
// - The weighted sum is written as it is: premultiplied red, green, blue,
//   alpha. No multiplier16bit (the effect takes 8-bit layers only).
#pragma once

#include "framework/blur/GaussianKernel.hpp"

#include <string>
#include <vector>

namespace Orvyn::Glow {

// w(0) .. w(radius) of a Gaussian of `roundedSigma` (the framework's taps)
// divided by w(0) + 2 (w(1) + ... + w(radius)), that sum and the divisions
// in single precision. With radius 0 the single weight is 1.
std::vector<float> glowBlurWeights(double roundedSigma, int radius);

// The level's weights merged into the centre and R / 2 pairs.
GaussianKernel glowBlurKernel(const BlurRadius &radius);

// What a pass of a level reads.
enum class LevelRead {
    // The input layer, thresholded: the first pass of the first level.
    ThresholdedInput,
    // The level before, twice the size, halved by the linear filter: the
    // first pass of every other level.
    HalvedLevel,
    // A texture of the level's own size: every second pass. Its centre tap
    // is one fetch.
    SameSize,
};

std::string glowBlurVertexSource(const GaussianKernel &kernel);
std::string glowBlurFragmentSource(const GaussianKernel &kernel, LevelRead read);

} // namespace Orvyn::Glow
