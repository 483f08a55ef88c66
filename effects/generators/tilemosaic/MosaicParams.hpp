// "QX Tile Mosaic"'s parameters as saved projects know them. Two of them
// share the id 10 ("Transition Progress" and "Feather") and no parameter
// has the id 11; the host tells them apart by index, and so does the
// renderer. The group at 13 and 14 holds nothing, and the check box has no
// name of its own, only its label.
#pragma once

#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <iterator>

namespace Orvyn::TileMosaic {

// Indices in the host's parameter array (0 is the input layer).
enum MosaicParam : PF_ParamIndex {
    kShapeTypeParam = 1,
    kSizeParam = 2,
    kRatioParam = 3,
    kSizeRandomParam = 4,
    kSizeLevelParam = 5,
    kSizeRandomSeedParam = 6,
    kDissolveParam = 7,
    kDissolveRandomSeedParam = 8,
    kTransitionTypeParam = 9,
    kTransitionProgressParam = 10,
    kFeatherParam = 11,
    kDirectionParam = 12,
    kGroupStartParam = 13,
    kGroupEndParam = 14,
    kUseAlphaParam = 15,
};

inline constexpr A_long kParamCount = 16;

// "Shape Type", 1-based as the host counts.
enum ShapeChoice : A_long {
    kSquareShape = 1,
    kTriangleShape = 2,
};

// "Transition Type", 1-based; the renderer keeps it so.
enum TransitionChoice : A_long {
    kLinearTransition = 1,
    kRadialInTransition = 2,
    kRadialOutTransition = 3,
};

inline constexpr ParamDeclaration kParameters[] = {
    popupParam(1, "Shape Type", 2, kSquareShape, "Square|Triangle"),
    sliderParam(2, "Size", {2, 3000}, {2, 500}, 10),
    floatSliderParam(3, "Ratio", {0.01, 10}, {0.01, 10}, 1, 1),
    fixedSliderParam(4, "Size Random", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
    sliderParam(5, "Size Level", {1, 5}, {1, 5}, 3),
    sliderParam(6, "Size Random Seed", {0, 5000}, {0, 5000}, 0),
    fixedSliderParam(7, "Dissolve", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
    sliderParam(8, "Dissolve Random Seed", {0, 5000}, {0, 5000}, 0),
    popupParam(9, "Transition Type", 3, kLinearTransition, "Linear|Radial In|Radial Out")
        .withFlags(PF_ParamFlag_SUPERVISE),
    fixedSliderParam(10, "Transition Progress", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
    sliderParam(10, "Feather", {0, 5000}, {0, 500}, 250),
    angleParam(12, "Direction", 0),
    groupStartParam(13, ""),
    groupEndParam(14),
    checkboxParam(15, "", "Use Alpha", true).withFlags(PF_ParamFlag_SUPERVISE),
};

static_assert(std::size(kParameters) + 1 == kParamCount);

} // namespace Orvyn::TileMosaic
