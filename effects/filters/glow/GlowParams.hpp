// "QX Glow"'s parameters, as saved projects know them, and the values a
// render starts from before it has read any.
#pragma once

#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn::Glow {

inline constexpr PF_ParamIndex kThresholdParam = 1;
inline constexpr PF_ParamIndex kSizeParam = 2;
inline constexpr PF_ParamIndex kIntensityParam = 3;
inline constexpr PF_ParamIndex kBlendModeParam = 4;

// The three sliders are percentages; "Blend Mode" is 1-based on the host's
// side ("Add" is 2) and zero-based in the renderer.
inline constexpr ParamDeclaration kParameters[] = {
    floatSliderParam(kThresholdParam, "Threshold", {0, 100}, {0, 100}, 80, 1, PF_ValueDisplayFlag_PERCENT),
    floatSliderParam(kSizeParam, "Size", {0, 100}, {0, 100}, 50, 1, PF_ValueDisplayFlag_PERCENT),
    floatSliderParam(kIntensityParam, "Intensity", {0, 300}, {0, 300}, 50, 1, PF_ValueDisplayFlag_PERCENT),
    popupParam(kBlendModeParam, "Blend Mode", 5, 2, "Multiply|Add|Lighten|Screen|Overlay"),
};

// The defaults as fractions and as the zero-based mode.
inline constexpr double kDefaultThreshold = 0.8;
inline constexpr double kDefaultSize = 0.5;
inline constexpr double kDefaultIntensity = 0.5;
inline constexpr int kDefaultBlendMode = 1; // "Add"

} // namespace Orvyn::Glow
