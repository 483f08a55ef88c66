// "QX Pattern Grid"'s parameters as saved projects know them: every id is
// its index. Four parameters are called "Random Seed", and "Rotation",
// "Scale" and "Opacity" each name a group and the slider inside it; the
// unnamed empty group inside "Grid" is kept too, since projects hold it.
#pragma once

#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <iterator>

namespace Orvyn::PatternGrid {

// Indices in the host's parameter array (0 is the input layer).
enum PatternGridParam : PF_ParamIndex {
    // Each number is also the id given in the matching kParameters entry, whose array position is
    // one less. A parameter put in the middle would shift the numbers after it away from those
    // saved projects hold.
    kColumnCountParam = 1,
    kRowCountParam = 2,
    kContentTypeParam = 3,
    kContentColorParam = 4,
    kContentLayerParam = 5,
    kContentModeParam = 6,
    kClipContentParam = 7,
    kMirrorParam = 8,
    // This group stays open until 37 and holds the affect settings and four inner groups: Position
    // (15 to 21), Rotation (22 to 26), Scale (27 to 31) and Opacity (32 to 36).
    kOffsetGroupParam = 9,
    kAffectModeParam = 10,
    kAffectAngleParam = 11,
    kAffectRangeParam = 12,
    kAffectFeatherParam = 13,
    kAffectRandomSeedParam = 14,
    kPositionGroupParam = 15,
    kOffsetXParam = 16,
    kOffsetYParam = 17,
    kOffsetRandomParam = 18,
    kRandomDirectionParam = 19,
    kOffsetRandomSeedParam = 20,
    // A group's end takes an index of its own, as its start does, so both count towards
    // kParamCount.
    kPositionGroupEndParam = 21,
    kRotationGroupParam = 22,
    kRotationParam = 23,
    kRotationRandomParam = 24,
    kRotationRandomSeedParam = 25,
    kRotationGroupEndParam = 26,
    kScaleGroupParam = 27,
    kScaleParam = 28,
    kScaleRandomParam = 29,
    kScaleRandomSeedParam = 30,
    kScaleGroupEndParam = 31,
    kOpacityGroupParam = 32,
    kOpacityParam = 33,
    kOpacityRandomParam = 34,
    kOpacityRandomSeedParam = 35,
    kOpacityGroupEndParam = 36,
    kOffsetGroupEndParam = 37,
    kGridGroupParam = 38,
    kGridOffsetModeParam = 39,
    kGridOffsetParam = 40,
    kEmptyGroupParam = 41,
    kEmptyGroupEndParam = 42,
    kXOverlapModeParam = 43,
    kYOverlapModeParam = 44,
    kGridSpaceXParam = 45,
    kGridSpaceYParam = 46,
    kGridGroupEndParam = 47,
};

// The parameter count the host is told: the input and the 47 below.
inline constexpr A_long kParamCount = 48;

// Pop-up choices the show-and-hide rules test, 1-based as the host counts.
inline constexpr A_long kCustomLayerChoice = 11; // "Content Type"
// The fragment program's key counts from 0 instead: there Linear is 0, the custom layer is 10, and
// Sample Map is what remains after modes 0, 1 and 2.
inline constexpr A_long kLinearChoice = 1;       // "Affect Mode"
inline constexpr A_long kSampleMapChoice = 4;    // "Content Mode"

// PF_Pixel lists alpha first, so this is an opaque yellow: red 200, green 200, blue 0.
inline constexpr PF_Pixel kDefaultContentColor{255, 200, 200, 0};

namespace params_detail {
// One range serves as both the valid and the slider range, and it ends at 100. Scale alone passes
// a negative minimum, -100: the shader adds 1 to the scale, so 0 leaves a cell's size as it is and
// negative values shrink it.
constexpr ParamDeclaration percent(A_long id, const char *name, double validMin, double defaultValue)
{
    return floatSliderParam(id, name, {validMin, 100}, {validMin, 100}, defaultValue, 1,
                            PF_ValueDisplayFlag_PERCENT);
}
// The valid range and the slider range are given apart, so a typed value can go beyond the slider:
// Offset X accepts 1000 while its slider stops at 200. The default is 0, which means no shift and
// no added spacing.
constexpr ParamDeclaration pixels(A_long id, const char *name, ValueRange valid, ValueRange slider)
{
    return floatSliderParam(id, name, valid, slider, 0, 1);
}
// Ids 20, 25, 30 and 35 share this name and range, so only the id tells them apart. "Affect Random
// Seed" is declared separately, as it has its own name and starts hidden.
constexpr ParamDeclaration seed(A_long id)
{
    return sliderParam(id, "Random Seed", {1, 5000}, {1, 5000}, 1);
}
} // namespace params_detail

// The order is the host's index order, and a group end closes the innermost open group, so moving
// an entry changes both its index and its group. The two entries that start invisible agree with
// the default choices: Content Type starts at Circle, which needs no Content Layer, and Affect
// Mode at Linear, which needs no seed. The three supervised pop-ups are those whose choices have
// constants above. A pop-up's choice count has to match its list of labels.
inline constexpr ParamDeclaration kParameters[] = {
    sliderParam(1, "Column Count", {2, 80}, {5, 30}, 10),
    sliderParam(2, "Row Count", {2, 80}, {5, 30}, 10),
    popupParam(3, "Content Type", 11, 1,
               "Circle|Ring|Heart|Cross|Triangle|Rectangle|Hexagon|Octagon|T Shape|Chevron|Custom Layer")
        .withFlags(PF_ParamFlag_SUPERVISE),
    colorParam(4, "Content Color", kDefaultContentColor),
    layerParam(5, "Content Layer").withUIFlags(PF_PUI_INVISIBLE),
    popupParam(6, "Content Mode", 4, 1, "Fit Small|Fit Big|Stretch|Sample Map").withFlags(PF_ParamFlag_SUPERVISE),
    checkboxParam(7, "Clip Content", "", false),
    popupParam(8, "Mirror", 4, 1, "None|Mirror H|Mirror V|Mirror Both"),
    groupStartParam(9, "Offset"),
    popupParam(10, "Affect Mode", 2, 1, "Linear|Random").withFlags(PF_ParamFlag_SUPERVISE),
    angleParam(11, "Affect Angle", 0),
    params_detail::percent(12, "Affect Range", 0, 50),
    floatSliderParam(13, "Affect Feather", {0, 1000}, {0, 500}, 250, 1),
    sliderParam(14, "Affect Random Seed", {1, 5000}, {1, 5000}, 1).withUIFlags(PF_PUI_INVISIBLE),
    groupStartParam(15, "Position"),
    params_detail::pixels(16, "Offset X", {-1000, 1000}, {-200, 200}),
    params_detail::pixels(17, "Offset Y", {-1000, 1000}, {-200, 200}),
    params_detail::percent(18, "Offset Random", 0, 0),
    checkboxParam(19, "Random Direction", "", false),
    params_detail::seed(20),
    groupEndParam(21),
    groupStartParam(22, "Rotation"),
    angleParam(23, "Rotation", 0),
    params_detail::percent(24, "Rotation Random", 0, 0),
    params_detail::seed(25),
    groupEndParam(26),
    groupStartParam(27, "Scale"),
    params_detail::percent(28, "Scale", -100, 0),
    params_detail::percent(29, "Scale Random", 0, 0),
    params_detail::seed(30),
    groupEndParam(31),
    groupStartParam(32, "Opacity"),
    params_detail::percent(33, "Opacity", 0, 0),
    params_detail::percent(34, "Opacity Random", 0, 0),
    params_detail::seed(35),
    groupEndParam(36),
    groupEndParam(37),
    groupStartParam(38, "Grid"),
    popupParam(39, "Grid Offset Mode", 2, 1, "By Row|By Column"),
    params_detail::pixels(40, "Grid Offset", {-10000, 10000}, {-3000, 3000}),
    groupStartParam(41, ""),
    groupEndParam(42),
    popupParam(43, "Grid X Overlap Mode", 2, 1, "Left On Top|Right On Top"),
    popupParam(44, "Grid Y Overlap Mode", 2, 1, "Top On Top|Bottom On Top"),
    params_detail::pixels(45, "Grid Space X", {-1000, 1000}, {-300, 300}),
    params_detail::pixels(46, "Grid Space Y", {-1000, 1000}, {-300, 300}),
    groupEndParam(47),
};

// The added 1 is the input layer: 47 entries make 48. Only the count is checked here, so an entry
// with a wrong id or in the wrong place still compiles.
static_assert(std::size(kParameters) + 1 == kParamCount);

} // namespace Orvyn::PatternGrid
