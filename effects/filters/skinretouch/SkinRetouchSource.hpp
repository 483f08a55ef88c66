// The fragment program of "QX Skin Retouch", generated for one blur size:
// a bilateral blur of skin-coloured pixels, fully unrolled into the text
// (constant offsets and weights, no loop), then the three tone steps.
#pragma once

#include <string>
#include <vector>

namespace Orvyn::SkinRetouch {

// The largest "Skin Blur" a program is generated for: a project holding
// more (the slider's range reaches 300) would otherwise ask for tens of
// thousands of taps.
inline constexpr int kMaxBlurSize = 30;

// Taps along each axis for a "Skin Blur" value: its integer part held to
// 0..kMaxBlurSize, an even size losing one tap (the kernel is centred).
// 0 means no blur.
int blurTapsPerAxis(float blurSize);

// The spatial Gaussian (sigma 10) of n taps, centre at n / 2.
std::vector<double> spatialWeights(int taps);

std::string skinRetouchFragmentSource(float blurSize);

} // namespace Orvyn::SkinRetouch
