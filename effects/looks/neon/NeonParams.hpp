// "QX Neon"'s parameters as saved projects know them: index, id, name,
// type, ranges and defaults. Each id is its index less one, except the
// custom control's, which comes first. The group "Visibility" and the
// slider inside it share their name.
#pragma once

#include "effects/looks/logolink/LogoLinkControl.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <iterator>

namespace Orvyn::Neon {

// Indices in the host's parameter array (0 is the input layer).
enum NeonParam : PF_ParamIndex {
    // An index is the entry's place in kParameters plus 1, as the input layer takes 0:
    // kNeonTypeParam is 2 and its declaration is kParameters[1]. Moving an entry there means
    // renumbering here.
    kControlParam = 1,
    kNeonTypeParam = 2,
    kStrokeCountParam = 3,
    kStartDistanceParam = 4,
    kEndDistanceParam = 5,
    kStrokeWidthParam = 6,
    // Group starts and ends take up indices as well, though they hold no value: 7 and 11 enclose
    // the three parameters 8 to 10.
    kVisibilityGroupParam = 7,
    kDirectionParam = 8,
    kVisibilityParam = 9,
    kVisibilitySeedParam = 10,
    kVisibilityGroupEndParam = 11,
    kColorsGroupParam = 12,
    kColorTypeParam = 13,
    kColorCountParam = 14,
    // The renderer reads colour i at kColor1Param + i, so the eight must stay adjacent: 15 to 22,
    // with the next parameter at 23.
    kColor1Param = 15, // "Color 1" to "Color 8" follow in order
    kRandomSeedParam = 23,
    kColorsGroupEndParam = 24,
    kGlowGroupParam = 25,
    kGlowSizeParam = 26,
    kGlowOpacityParam = 27,
    kGlowRandomParam = 28,
    kGlowSeedParam = 29,
    kGlowGroupEndParam = 30,
    kSmoothParam = 31,
    kCompositeParam = 32,
    kQualityParam = 33,
};

// The parameter count the host is told: the input and the 33 below.
inline constexpr A_long kParamCount = 34;

// Sizes the default colours, the renderer's colour array and the array sent to the shader, and
// bounds "Color Count". A change needs as many colour entries in kParameters and indices above.
inline constexpr int kMaxColors = 8;
// Upper end of "Stroke Count" and also the limit the renderer clamps the value to.
inline constexpr int kMaxStrokes = 100;

// Pop-up choices, 1-based as the host counts them.
enum NeonTypeChoice : A_long { kInnerNeon = 1, kOuterNeon = 2 };
// NeonRender holds its choices from 0 to the count less one, so these values are not to be
// compared with its members directly.
enum DirectionChoice : A_long { kInnerToOuter = 1, kOuterToInner = 2, kRandomDirection = 3 };
enum ColorTypeChoice : A_long { kLoopColors = 1, kRandomColors = 2, kGradientColors = 3 };
enum CompositeChoice : A_long { kOnlyNeon = 1, kNeonAndOrigin = 2 };
enum QualityChoice : A_long { kExtreme = 1, kHigh = 2, kMedium = 3, kLow = 4 };
// Each count must equal the number of labels between the bars in its pop-up's text. The renderer
// clamps to it as well, so a label added without raising the count could not be chosen there.
inline constexpr A_short kNeonTypeCount = 2;
inline constexpr A_short kDirectionCount = 3;
inline constexpr A_short kColorTypeCount = 3;
inline constexpr A_short kCompositeCount = 2;
inline constexpr A_short kQualityCount = 4;

// Defaults the renderer starts from as well (in the parameters' units).
inline constexpr A_long kDefaultStrokeCount = 3;
// Start and end may be given in either order: the renderer takes the smaller as the start and the
// larger as the end.
inline constexpr A_long kDefaultStartDistance = 1;
inline constexpr A_long kDefaultEndDistance = 100;
inline constexpr A_long kDefaultStrokeWidth = 10;
inline constexpr double kDefaultVisibility = 100.0; // percent
inline constexpr A_long kDefaultColorCount = 3;
inline constexpr A_long kDefaultGlowSize = 50;
inline constexpr double kDefaultGlowOpacity = 30.0; // percent
inline constexpr double kDefaultGlowRandom = 0.0;   // percent
inline constexpr A_long kDefaultSmooth = 2;
// PF_Pixel lists alpha first, then red, green and blue: {255, 25, 25, 255} is an opaque blue. The
// first three are blue, red and green, which are the ones in use at the default count of 3; the
// rest repeat the blue.
inline constexpr PF_Pixel kDefaultColors[kMaxColors] = {
    {255, 25, 25, 255}, {255, 255, 25, 25}, {255, 25, 255, 25}, {255, 25, 25, 255},
    {255, 25, 25, 255}, {255, 25, 25, 255}, {255, 25, 25, 255}, {255, 25, 25, 255},
};

inline constexpr ValueRange kStrokeCountRange{1, kMaxStrokes};
inline constexpr ValueRange kColorCountRange{1, kMaxColors};
inline constexpr ValueRange kPercentRange{0, 100};
// The renderer divides a seed by 10000 before handing it to the shader, so this range becomes 0 to
// 1: a seed of 2500 arrives as 0.25.
inline constexpr ValueRange kSeedRange{0, 10000};
// The slider's travel only; larger seeds up to 10000 can still be typed in.
inline constexpr ValueRange kSeedSliderRange{0, 100};

// The order here is the order the host numbers and shows the parameters in. Where two ranges are
// given, the first is what the value may be and the second what the slider spans: "Stroke Count"
// accepts 1 to 100 but slides from 1 to 5. The supervise flag on "Color Type" and "Color Count"
// makes the host report the user's changes to them, which reach userChangedParam.
inline constexpr ParamDeclaration kParameters[] = {
    LogoLinkControl::parameter,
    popupParam(1, "Neon Type", kNeonTypeCount, kOuterNeon, "Inner Neon|Outer Neon"),
    sliderParam(2, "Stroke Count", kStrokeCountRange, {1, 5}, kDefaultStrokeCount),
    sliderParam(3, "Start Distance", {0, 1000}, {0, 400}, kDefaultStartDistance),
    sliderParam(4, "End Distance", {1, 1000}, {1, 400}, kDefaultEndDistance),
    sliderParam(5, "Stroke Width", {4, 400}, {4, 100}, kDefaultStrokeWidth),
    groupStartParam(6, "Visibility"),
    popupParam(7, "Direction", kDirectionCount, kInnerToOuter, "Inner->Outer|Outer->Inner|Random"),
    fixedSliderParam(8, "Visibility", kPercentRange, kPercentRange, kDefaultVisibility, 1,
                     PF_ValueDisplayFlag_PERCENT),
    sliderParam(9, "Visibility Seed", kSeedRange, kSeedSliderRange, 0),
    groupEndParam(10),
    groupStartParam(11, "Colors"),
    popupParam(12, "Color Type", kColorTypeCount, kLoopColors, "Loop|Random|Gradient").withFlags(PF_ParamFlag_SUPERVISE),
    sliderParam(13, "Color Count", kColorCountRange, kColorCountRange, kDefaultColorCount)
        .withFlags(PF_ParamFlag_SUPERVISE),
    colorParam(14, "Color 1", kDefaultColors[0]),
    colorParam(15, "Color 2", kDefaultColors[1]),
    colorParam(16, "Color 3", kDefaultColors[2]),
    colorParam(17, "Color 4", kDefaultColors[3]),
    colorParam(18, "Color 5", kDefaultColors[4]),
    colorParam(19, "Color 6", kDefaultColors[5]),
    colorParam(20, "Color 7", kDefaultColors[6]),
    colorParam(21, "Color 8", kDefaultColors[7]),
    sliderParam(22, "Random Seed", kSeedRange, kSeedSliderRange, 0),
    groupEndParam(23),
    groupStartParam(24, "Glow"),
    sliderParam(25, "Glow Size", {1, 300}, {1, 100}, kDefaultGlowSize),
    fixedSliderParam(26, "Glow Opacity", kPercentRange, kPercentRange, kDefaultGlowOpacity, 1,
                     PF_ValueDisplayFlag_PERCENT),
    fixedSliderParam(27, "Glow Random", kPercentRange, kPercentRange, kDefaultGlowRandom, 1,
                     PF_ValueDisplayFlag_PERCENT),
    sliderParam(28, "Glow Random Seed", kSeedRange, kSeedSliderRange, 0),
    groupEndParam(29),
    sliderParam(30, "Smooth", {1, 40}, {1, 20}, kDefaultSmooth),
    popupParam(31, "Composite", kCompositeCount, kOnlyNeon, "Only Neon|Neon And Origin"),
    popupParam(32, "Quality", kQualityCount, kLow, "Extreme|High|Medium|Low"),
};

// 33 declarations and the input layer make 34. This catches an entry added or lost, but not two
// entries swapped or an index that no longer matches its place.
static_assert(std::size(kParameters) + 1 == kParamCount);

} // namespace Orvyn::Neon
