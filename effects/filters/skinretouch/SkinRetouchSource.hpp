// The fragment program of "QX Skin Retouch", generated for one blur size:
// a bilateral blur of skin-coloured pixels, then the three tone steps. The
// blur is a loop over its rows with one row of taps written out (constant
// column offsets and weights), so the text grows with the blur size, not
// with its square; the rows' weights and count are uniforms.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace Orvyn::SkinRetouch {

// The largest "Skin Blur" a program is generated for: a project holding
// more (the slider's range reaches 300) would otherwise ask for tens of
// thousands of taps.
inline constexpr int kMaxBlurSize = 30;
// The farthest a tap lies from the pixel it blurs, in rows or columns.
inline constexpr int kMaxBlurRadius = (kMaxBlurSize - 1) / 2;

// Taps along each axis for a "Skin Blur" value: its integer part held to
// 0..kMaxBlurSize, an even size losing one tap (the kernel is centred).
// 0 means no blur.
int blurTapsPerAxis(float blurSize);

// The spatial Gaussian (sigma 10) of n taps, centre at n / 2.
std::vector<double> spatialWeights(int taps);

// What the program of a blur size is given once it is built: the rows
// reach `radius` each way, and spatialWeight[d] weighs the row d away
// (spatialWeights of that size, by distance). A radius of 0 is no blur.
struct BlurUniforms {
    int radius = 0;
    std::array<float, kMaxBlurRadius + 1> spatialWeight{};
};
BlurUniforms blurUniforms(float blurSize);

std::string skinRetouchFragmentSource(float blurSize);

} // namespace Orvyn::SkinRetouch
