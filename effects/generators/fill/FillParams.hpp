// "QX Fill"'s parameters as saved projects know them: eleven fixed ones,
// then eleven colour-stop groups made by one rule (group start, colour,
// opacity, position, group end). Every id is its index.
#pragma once

#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <array>
#include <cstddef>

namespace Orvyn::Fill {

// Indices in the host's parameter array (0 is the input layer).
enum FillParam : PF_ParamIndex {
    kFillTypeParam = 1,
    kSolidColorParam = 2,
    kGradientStartParam = 3,
    kGradientEndParam = 4,
    kRadialRadiusParam = 5,
    kRadialCenterParam = 6,
    kFocalAngleParam = 7,
    kFocalDistanceParam = 8,
    kSweepCenterParam = 9,
    kBlendModeParam = 10,
    kStopAmountParam = 11,
    kFirstStopGroupParam = 12,
};

inline constexpr int kMaxStops = 11;
inline constexpr int kMinGradientStops = 2;
inline constexpr PF_ParamIndex kParamsPerStop = 5;

// Stop k's (0-based) group: its start, colour, opacity, position and end.
constexpr PF_ParamIndex stopGroupParam(int k) { return kFirstStopGroupParam + kParamsPerStop * k; }
constexpr PF_ParamIndex stopColorParam(int k) { return stopGroupParam(k) + 1; }
constexpr PF_ParamIndex stopOpacityParam(int k) { return stopGroupParam(k) + 2; }
constexpr PF_ParamIndex stopPositionParam(int k) { return stopGroupParam(k) + 3; }
constexpr PF_ParamIndex stopGroupEndParam(int k) { return stopGroupParam(k) + 4; }

// The input, the eleven fixed parameters and the eleven groups.
inline constexpr A_long kParamCount = 1 + 11 + kParamsPerStop * kMaxStops; // 67

// Pop-up choices, 1-based as the host counts them.
enum FillTypeChoice : A_long {
    kSolidColor = 1,
    kLinearGradient = 2,
    kRadialGradient = 3,
    kSweepGradient = 4,
};
enum BlendModeChoice : A_long {
    kBlendNormal = 1,
    kBlendMultiply = 2,
    kBlendAdd = 3,
    kBlendScreen = 4,
    kBlendOverlay = 5,
    kBlendReplace = 6,
};
inline constexpr A_short kFillTypeCount = 4;
inline constexpr A_short kBlendModeCount = 6;
inline constexpr A_short kStopAmountCount = kMaxStops - kMinGradientStops + 1; // "2" to "11"

// Defaults the renderer starts from as well.
inline constexpr PF_Pixel kDefaultColor{255, 255, 0, 0}; // opaque red
inline constexpr double kDefaultRadius = 300.0;          // full-resolution pixels

namespace params_detail {
// The group names the rule gives, "Color 1" to "Color 11" and so on.
inline constexpr const char *kColorNames[kMaxStops] = {"Color 1", "Color 2", "Color 3", "Color 4",
                                                       "Color 5", "Color 6", "Color 7", "Color 8",
                                                       "Color 9", "Color 10", "Color 11"};
inline constexpr const char *kOpacityNames[kMaxStops] = {
    "Opacity 1", "Opacity 2", "Opacity 3", "Opacity 4",  "Opacity 5", "Opacity 6",
    "Opacity 7", "Opacity 8", "Opacity 9", "Opacity 10", "Opacity 11"};
inline constexpr const char *kStopNames[kMaxStops] = {"Stop 1", "Stop 2", "Stop 3", "Stop 4",
                                                      "Stop 5", "Stop 6", "Stop 7", "Stop 8",
                                                      "Stop 9", "Stop 10", "Stop 11"};

constexpr ParamDeclaration hidden(const ParamDeclaration &p) { return p.withUIFlags(PF_PUI_INVISIBLE); }

constexpr std::array<ParamDeclaration, kParamCount - 1> makeParameters()
{
    constexpr ValueRange kPercent{0, 100};
    std::array<ParamDeclaration, kParamCount - 1> p{};
    p[0] = popupParam(1, "Fill Type", kFillTypeCount, kSolidColor,
                      "Solid Color|Linear Gradient|Radial Gradient|Sweep Gradient")
               .withFlags(PF_ParamFlag_SUPERVISE);
    p[1] = colorParam(2, "Solid Color", kDefaultColor);
    p[2] = hidden(pointParam(3, "Gradient Start", 0, 50));
    p[3] = hidden(pointParam(4, "Gradient End", 100, 50));
    p[4] = floatSliderParam(5, "Radial Radius", {0, 30000}, {0, 3000}, kDefaultRadius, 0);
    p[5] = hidden(pointParam(6, "Radial Center", 50, 50));
    p[6] = hidden(angleParam(7, "Focal Offset Angle", 0).withFlags(PF_ParamFlag_COLLAPSE_TWIRLY));
    p[7] = floatSliderParam(8, "Focal Offset Distance", kPercent, kPercent, 0, 1, PF_ValueDisplayFlag_PERCENT);
    p[8] = hidden(pointParam(9, "Sweep Center", 50, 50));
    p[9] = popupParam(10, "Blend Mode", kBlendModeCount, kBlendNormal, "Normal|Multiply|Add|Screen|Overlay|Replace");
    p[10] = hidden(popupParam(11, "Color Stop Amount", kStopAmountCount, 1, "2|3|4|5|6|7|8|9|10|11")
                       .withFlags(PF_ParamFlag_SUPERVISE));
    for (int k = 0; k < kMaxStops; ++k) {
        const std::size_t at = static_cast<std::size_t>(stopGroupParam(k) - 1);
        p[at] = hidden(groupStartParam(stopGroupParam(k), kColorNames[k]));
        p[at + 1] = hidden(colorParam(stopColorParam(k), kColorNames[k], kDefaultColor));
        p[at + 2] = hidden(floatSliderParam(stopOpacityParam(k), kOpacityNames[k], kPercent, kPercent, 100, 1,
                                            PF_ValueDisplayFlag_PERCENT));
        p[at + 3] = hidden(floatSliderParam(stopPositionParam(k), kStopNames[k], kPercent, kPercent, 10.0 * k, 1,
                                            PF_ValueDisplayFlag_PERCENT));
        p[at + 4] = hidden(groupEndParam(stopGroupEndParam(k)));
    }
    return p;
}
} // namespace params_detail

inline constexpr std::array<ParamDeclaration, kParamCount - 1> kParameters = params_detail::makeParameters();

} // namespace Orvyn::Fill
