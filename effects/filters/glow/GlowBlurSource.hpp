// The GLSL of one level of the glow's blur pyramid, generated from the
// level's sigma in the same form as the framework's separable blur
// (BlurShaderSource.hpp): the same radius rule, pair merging, vertex shader
// and sample layout, with three differences of its own.
//
// - Its weights are normalised with the sum taken in single precision.
// - Every sample goes through `readTexture`. On the first level that is the
//   luma threshold: a texel whose luma (of its colour in red, green, blue
//   order) lies below the `threshold` uniform is dropped, all four channels
//   of it, fading in over a luma band of 0.01; elsewhere it is a plain read.
// - The weighted sum is written as it is, in the source's channel order:
//   no multiplier16bit, no swizzle, no premultiplication.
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

std::string glowBlurVertexSource(const GaussianKernel &kernel);
std::string glowBlurFragmentSource(const GaussianKernel &kernel, bool thresholdPass);

} // namespace Orvyn::Glow
