// Fast Blur computed on the CPU from its definition:
//
//   small = max(1, floor(W / f)) x max(1, floor(H / f));
//   A  = the input premultiplied, read bilinearly (clamped) at each small
//        pixel's centre, (x + 0.5) W / w - 0.5;
//   B  = a separable Gaussian of A (weights exp(-i^2 / 2 sigma^2) over -R..R,
//        normalised, clamped edges);
//   Out = B read bilinearly at each output pixel's centre, (X + 0.5) w / W - 0.5.
//
// Every step mixes premultiplied colour. With no amount the output is the
// input. The result is straight colour, as OutputModel's helpers take it.
#pragma once

#include "ImageSampling.hpp"
#include "OutputModel.hpp"
#include "RgbaImage.hpp"
#include "host/Host.hpp"

#include <vector>

namespace Orvyn::Testing {

// The sample radius of a sigma: where the normalised Gaussian falls below
// 1/256, rounded up to even.
int blurRadiusOf(int sigma);

// The output of Fast Blur at `factor` and `amount` (after the preview
// correction), as straight colour per pixel.
RgbaImage fastBlurModel(const Host::World &input, int factor, int amount);

} // namespace Orvyn::Testing
