// "QX Shape Trail"'s parameters as saved projects know them. The ids are
// the indices except on the echo offsets: "Shape Size 1 Offset" and
// "Position X Offset" both carry 21, "Shape Size 2 Offset" and "Position Y
// Offset" both 22, and 19 and 20 are never used. The host addresses
// parameters by index, so the shared ids do no harm, and projects rely on
// them as they stand.
#pragma once

#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <iterator>

namespace Orvyn::ShapeTrail {

// Indices in the host's parameter array (0 is the input layer).
enum ShapeTrailParam : PF_ParamIndex {
    kShapeTypeParam = 1,
    kShapeSize1Param = 2,
    kShapeSize2Param = 3,
    kShapeCenterParam = 4,
    kShapeRotationParam = 5,
    kFillTypeParam = 6,
    kTransparentBackgroundParam = 7,
    kEdgeGroupParam = 8,
    kEdgeTypeParam = 9,
    kShadowSizeParam = 10,
    kShadowColorParam = 11,
    kShadowOpacityParam = 12,
    kStrokeSizeParam = 13,
    kStrokeColorParam = 14,
    kStrokeOpacityParam = 15,
    kEdgeGroupEndParam = 16,
    kEchoGroupParam = 17,
    kInstancesParam = 18,
    kShapeSize1OffsetParam = 19,
    kShapeSize2OffsetParam = 20,
    kPositionXOffsetParam = 21,
    kPositionYOffsetParam = 22,
    kScaleXOffsetParam = 23,
    kScaleYOffsetParam = 24,
    kRotationOffsetParam = 25,
    kOpacityOffsetParam = 26,
    kEchoGroupEndParam = 27,
};

// The parameter count the host is told: the input and the 27 below.
inline constexpr A_long kParamCount = 28;

// Pop-up choices, 1-based as the host counts them.
enum FillTypeChoice : A_long {
    kFillOutside = 1,
    kFillInside = 2,
};
enum EdgeTypeChoice : A_long {
    kShadowEdge = 1,
    kStrokeEdge = 2,
};

// The menu offers the first eight shapes; the ninth name ("Chevron") is
// listed but was never offered, and projects count on the eight.
inline constexpr A_short kShapeMenuChoices = 8;

// The trail's length is bounded by the transforms the program holds.
inline constexpr int kMaxInstances = 20;

inline constexpr PF_Pixel kOpaqueBlack{255, 0, 0, 0};

inline constexpr ParamDeclaration kParameters[] = {
    popupParam(1, "Shape Type", kShapeMenuChoices, 1,
               "Circle|Ring|Cross|Triangle|Rectangle|Hexagon|Octagon|T Shape|Chevron")
        .withFlags(PF_ParamFlag_SUPERVISE),
    sliderParam(2, "Shape Size 1", {0, 2000}, {0, 2000}, 300),
    sliderParam(3, "Shape Size 2", {0, 2000}, {0, 2000}, 50),
    pointParam(4, "Shape Center", 50, 50),
    angleParam(5, "Shape Rotation", 0),
    popupParam(6, "Fill Type", 2, kFillOutside, "Fill Outside|Fill Inside").withFlags(PF_ParamFlag_SUPERVISE),
    checkboxParam(7, "Transparent Background", "", false),
    groupStartParam(8, "Edge"),
    popupParam(9, "Edge Type", 2, kShadowEdge, "Shadow|Stroke").withFlags(PF_ParamFlag_SUPERVISE),
    sliderParam(10, "Shadow Size", {0, 1000}, {0, 500}, 100),
    colorParam(11, "Shadow Color", kOpaqueBlack),
    floatSliderParam(12, "Shadow Opacity", {0, 100}, {0, 100}, 40, 0, PF_ValueDisplayFlag_PERCENT),
    sliderParam(13, "Stroke Size", {0, 60}, {0, 30}, 10).withUIFlags(PF_PUI_INVISIBLE),
    colorParam(14, "Stroke Color", kOpaqueBlack).withUIFlags(PF_PUI_INVISIBLE),
    floatSliderParam(15, "Stroke Opacity", {0, 100}, {0, 100}, 100, 0, PF_ValueDisplayFlag_PERCENT),
    groupEndParam(16),
    groupStartParam(17, "Echo"),
    sliderParam(18, "Instances", {1, 20}, {1, 10}, 5),
    floatSliderParam(21, "Shape Size 1 Offset", {-1000, 1000}, {-300, 300}, 0, 1),
    floatSliderParam(22, "Shape Size 2 Offset", {-1000, 1000}, {-300, 300}, 0, 1),
    floatSliderParam(21, "Position X Offset", {-2000, 2000}, {-300, 300}, 0, 1),
    floatSliderParam(22, "Position Y Offset", {-2000, 2000}, {-300, 300}, 0, 1),
    floatSliderParam(23, "Scale X Offset", {-200, 200}, {-100, 100}, 10, 1, PF_ValueDisplayFlag_PERCENT),
    floatSliderParam(24, "Scale Y Offset", {-200, 200}, {-100, 100}, 10, 1, PF_ValueDisplayFlag_PERCENT),
    floatSliderParam(25, "Rotation Offset", {-360, 360}, {-360, 360}, 0, 1),
    floatSliderParam(26, "Opacity Offset", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
    groupEndParam(27),
};

static_assert(std::size(kParameters) + 1 == kParamCount);

} // namespace Orvyn::ShapeTrail
