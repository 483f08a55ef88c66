// "QX Fast Blur"'s parameters and what a render makes of them: the shrink
// factor and the sigma of the blur on the shrunk picture, corrected for the
// preview's downsampling.
#pragma once

#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn::FastBlur {

inline constexpr PF_ParamIndex kStrengthParam = 1;
inline constexpr PF_ParamIndex kAmountParam = 2;

// "Blur Strength" declares four choices over eight names, so the host
// offers "1x" to "4x" and saved projects hold 1 to 4; "Blur Amount" is the
// blur's sigma in pixels of the shrunk picture.
inline constexpr ParamDeclaration kParameters[] = {
    popupParam(kStrengthParam, "Blur Strength", 4, 2, "1x|2x|3x|4x|5x|6x|7x|8x"),
    sliderParam(kAmountParam, "Blur Amount", {0, 60}, {0, 60}, 8),
};

// The parameters' defaults as a render reads them: the pop-up zero-based.
inline constexpr int kDefaultStrengthChoice = 1; // "2x"
inline constexpr int kDefaultAmount = 8;

struct BlurSize {
    int factor = kDefaultStrengthChoice + 1; // the picture shrinks by this in each direction; at least 1
    int amount = kDefaultAmount;             // sigma on the shrunk picture; nothing to blur at 0 or below
};

// The preview correction. The amount scales with the horizontal downsample
// (numerator / denominator, in single precision, truncated). When that
// leaves no blur of an amount that had one, a shrink of "2x" or more keeps
// a little: amount 1 at about half the factor ("2x" gives 1, "3x" and "4x"
// give 2). The factor is never below 1, whatever the choice.
BlurSize correctForPreview(int strengthChoice, int amount, const PF_RationalScale &downsampleX);

// Reads both parameters at the command's current time and corrects them.
// A parameter that cannot be read counts as its default.
BlurSize readBlurSize(PF_InData &in_data);

} // namespace Orvyn::FastBlur
