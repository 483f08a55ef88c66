// "QX Frame Fit"'s parameters as saved projects know them. Every id is its
// index; the group ends have no name.
#pragma once

#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <iterator>

namespace Orvyn::FrameFit {

// Indices in the host's parameter array (0 is the input layer).
enum FrameFitParam : PF_ParamIndex {
    kFrameScaleParam = 1,
    kFrameLayerParam = 2,
    kContentLayerParam = 3,
    kMarginGroupParam = 4,
    kMarginTopParam = 5,
    kMarginBottomParam = 6,
    kMarginLeftParam = 7,
    kMarginRightParam = 8,
    kMarginGroupEndParam = 9,
    kContentScaleParam = 10,
    kInsetGroupParam = 11,
    kInsetTopParam = 12,
    kInsetBottomParam = 13,
    kInsetLeftParam = 14,
    kInsetRightParam = 15,
    kInsetGroupEndParam = 16,
    kContentOrderParam = 17,
};

// The parameter count the host is told: the input and the 17 below.
inline constexpr A_long kParamCount = 18;

// Pop-up choices, 1-based as the host counts them.
enum FrameScaleChoice : A_long { kStretchXY = 1, kRepeatXY = 2 };
enum ContentScaleChoice : A_long { kAspectFill = 1, kAspectFit = 2, kStretch = 3 };
enum ContentOrderChoice : A_long { kOnTop = 1, kBehind = 2 };

namespace params_detail {
constexpr ParamDeclaration margin(A_long id, const char *name)
{
    return sliderParam(id, name, {-2000, 2000}, {0, 500}, 0);
}
constexpr ParamDeclaration inset(A_long id, const char *name)
{
    return sliderParam(id, name, {0, 2000}, {0, 500}, 0);
}
} // namespace params_detail

inline constexpr ParamDeclaration kParameters[] = {
    popupParam(1, "Frame Scale Type", 2, kStretchXY, "Stretch XY|Repeat XY").withFlags(PF_ParamFlag_SUPERVISE),
    layerParam(2, "Frame Layer", PF_LayerDefault_NONE),
    layerParam(3, "Content Layer", PF_LayerDefault_NONE),
    groupStartParam(4, "Margin"),
    params_detail::margin(5, "Top"),
    params_detail::margin(6, "Bottom"),
    params_detail::margin(7, "Left"),
    params_detail::margin(8, "Right"),
    groupEndParam(9),
    popupParam(10, "Content Scale Type", 3, kAspectFit, "Aspect Fill|Aspect Fit|Stretch")
        .withFlags(PF_ParamFlag_SUPERVISE),
    groupStartParam(11, "Content Inset"),
    params_detail::inset(12, "Top"),
    params_detail::inset(13, "Bottom"),
    params_detail::inset(14, "Left"),
    params_detail::inset(15, "Right"),
    groupEndParam(16),
    popupParam(17, "Content Order", 2, kOnTop, "On Top|Behind").withFlags(PF_ParamFlag_SUPERVISE),
};

static_assert(std::size(kParameters) + 1 == kParamCount);

} // namespace Orvyn::FrameFit
