// The fragment program of "QX Skin Retouch", generated for one blur size
// and preview divisor: a bilateral blur of skin-coloured pixels, then the
// three tone steps. The blur is a loop over its rows with one row of taps
// written out (constant column offsets and weights), so the text grows with
// the blur size, not with its square; the rows' weights and count are
// uniforms. A preview blurs what the full render blurs, made smaller: its
// reach and its spatial Gaussian are full-size lengths divided by the
// divisor.
#pragma once

#include <array>
#include <string>

namespace Orvyn::SkinRetouch {

// The largest "Skin Blur" a program is generated for: a project holding
// more (the slider's range reaches 300) would otherwise ask for tens of
// thousands of taps.
inline constexpr int kMaxBlurSize = 30;
// The farthest a tap lies from the pixel it blurs, in rows or columns.
inline constexpr int kMaxBlurRadius = (kMaxBlurSize - 1) / 2;

// Taps along each axis of the full render for a "Skin Blur" value: its
// integer part held to 0..kMaxBlurSize, an even size losing one tap (the
// kernel is centred). 0 means no blur.
int blurTapsPerAxis(float blurSize);

// How far the taps reach each way, in rows or columns of the layer the
// program reads, at a preview's `divisor` (1 for the full render): the taps
// whose distance in full-size pixels lies within the full render's reach.
// 0 means no blur.
int blurRadius(float blurSize, int divisor);

// The spatial Gaussian, sigma 10, at a distance in full-size pixels.
double spatialWeight(int fullSizeDistance);

// What the program of a blur size and divisor is given once it is built:
// the rows reach `radius` each way, and spatialWeight[d] weighs the row d
// away (d x divisor full-size pixels away). A radius of 0 is no blur.
struct BlurUniforms {
    int radius = 0;
    std::array<float, kMaxBlurRadius + 1> spatialWeight{};
};
BlurUniforms blurUniforms(float blurSize, int divisor);

std::string skinRetouchFragmentSource(float blurSize, int divisor);

} // namespace Orvyn::SkinRetouch
