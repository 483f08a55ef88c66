// "QX 3D Bevel"'s parameters as saved projects know them: index, id, name,
// type, ranges and defaults. The ids are not the indices (7, 8 and 23 are
// never used, and the light types and targets took 38 to 41 later), and the
// custom control comes first.
#pragma once

#include "effects/looks/logolink/LogoLinkControl.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <iterator>

namespace Orvyn::Bevel {

// Indices in the host's parameter array (0 is the input layer).
enum BevelParam : PF_ParamIndex {
    kControlParam = 1,
    kBevelGroupParam = 2,
    kBevelStartParam = 3,
    kBevelEndParam = 4,
    kBevelHeightParam = 5,
    kGammaParam = 6,
    kSmoothParam = 7,
    kBevelGroupEndParam = 8,
    kRefineEdgeGroupParam = 9,
    kEdgeClipParam = 10,
    kEdgeFeatherParam = 11,
    kRefineEdgeGroupEndParam = 12,
    kRenderGroupParam = 13,
    kMapTypeParam = 14,
    kColorParam = 15,
    kMapLayerParam = 16,
    kMapSizeParam = 17,
    kMapEvolutionParam = 18,
    kMetallicParam = 19,
    kRoughnessParam = 20,
    kAmbientParam = 21,
    kQualityParam = 22,
    kLight1GroupParam = 23,
    kLight1TypeParam = 24,
    kLight1PositionParam = 25,
    kLight1HeightParam = 26,
    kLight1TargetParam = 27,
    kLight1ColorParam = 28,
    kLight1IntensityParam = 29,
    kLight1GroupEndParam = 30,
    kLight2GroupParam = 31,
    kLight2TypeParam = 32,
    kLight2PositionParam = 33,
    kLight2HeightParam = 34,
    kLight2TargetParam = 35,
    kLight2ColorParam = 36,
    kLight2IntensityParam = 37,
    kLight2GroupEndParam = 38,
    kRenderGroupEndParam = 39,
};

// The parameter count the host is told: the input and the 39 below.
inline constexpr A_long kParamCount = 40;

// Pop-up choices, 1-based as the host counts them.
enum MapTypeChoice : A_long {
    kMapColor = 1,
    kMapCustomLayer = 2,
    kMapGolden = 3,
    kMapCyberPunk = 4,
    kMapRainbow = 5,
};
enum LightTypeChoice : A_long {
    kPointLight = 1,
    kParallelLight = 2,
};
inline constexpr A_short kMapTypeCount = 5;
inline constexpr A_short kQualityCount = 3;
inline constexpr A_short kLightTypeCount = 2;

// Defaults the renderer starts from as well (in the parameters' units).
inline constexpr double kDefaultBevelStart = 0.0;
inline constexpr double kDefaultBevelEnd = 100.0;
inline constexpr double kDefaultBevelHeight = 100.0; // percent
inline constexpr double kDefaultGamma = 2.2;
inline constexpr A_long kDefaultSmooth = 0;
inline constexpr double kDefaultEdgeClip = 0.0;    // percent
inline constexpr double kDefaultEdgeFeather = 0.0; // percent
inline constexpr PF_Pixel kDefaultColor{255, 155, 155, 155};
inline constexpr double kDefaultMapSize = 100.0; // percent
inline constexpr double kDefaultMapEvolution = 0.0;
inline constexpr double kDefaultMetallic = 100.0;  // percent
inline constexpr double kDefaultRoughness = 45.0;  // percent
inline constexpr double kDefaultAmbient = 55.0;    // percent
inline constexpr double kDefaultLight1X = 10.0;    // percent of the layer
inline constexpr double kDefaultLight1Y = 0.0;
inline constexpr double kDefaultLight1Height = 36.0; // percent
inline constexpr PF_Pixel kDefaultLight1Color{255, 83, 66, 49};
inline constexpr double kDefaultLight2X = 90.0;
inline constexpr double kDefaultLight2Y = 100.0;
inline constexpr double kDefaultLight2Height = 80.0; // percent
inline constexpr PF_Pixel kDefaultLight2Color{255, 10, 30, 80};
inline constexpr double kDefaultTargetX = 50.0;
inline constexpr double kDefaultTargetY = 50.0;
inline constexpr double kDefaultIntensity = 100.0; // percent

// The valid ranges the renderer holds out-of-range values to where they
// would otherwise break a shader (a loop without end, a division by zero).
inline constexpr ValueRange kGammaRange{0.1, 10.0};
inline constexpr ValueRange kMapSizeRange{10.0, 1000.0};  // percent
inline constexpr ValueRange kRoughnessRange{5.0, 100.0}; // percent

inline constexpr ParamDeclaration kParameters[] = {
    LogoLinkControl::parameter,
    groupStartParam(1, "Bevel"),
    floatSliderParam(2, "Bevel Start", {0, 100}, {0, 100}, kDefaultBevelStart, 1),
    floatSliderParam(3, "Bevel End", {0, 100}, {0, 100}, kDefaultBevelEnd, 1),
    fixedSliderParam(4, "Bevel Height", {0, 100}, {0, 100}, kDefaultBevelHeight, 1, PF_ValueDisplayFlag_PERCENT),
    floatSliderParam(5, "Gamma", kGammaRange, kGammaRange, kDefaultGamma, 2),
    sliderParam(6, "Smooth", {0, 40}, {0, 20}, kDefaultSmooth),
    groupEndParam(9),
    groupStartParam(10, "Refine Edge"),
    floatSliderParam(11, "Edge Clip", {0, 100}, {0, 100}, kDefaultEdgeClip, 1, PF_ValueDisplayFlag_PERCENT),
    floatSliderParam(12, "Edge Feather", {0, 100}, {0, 100}, kDefaultEdgeFeather, 1, PF_ValueDisplayFlag_PERCENT),
    groupEndParam(13),
    groupStartParam(14, "Render"),
    popupParam(15, "Map Type", kMapTypeCount, kMapColor, "Color|Custom Layer|Golden|Cyber Punk|Rainbow")
        .withFlags(PF_ParamFlag_SUPERVISE),
    colorParam(16, "Color", kDefaultColor),
    layerParam(17, "Map Layer", PF_LayerDefault_NONE),
    floatSliderParam(18, "Map Size", kMapSizeRange, {10, 100}, kDefaultMapSize, 0, PF_ValueDisplayFlag_PERCENT),
    angleParam(19, "Map Evolution", kDefaultMapEvolution),
    floatSliderParam(20, "Metallic", {0, 100}, {0, 100}, kDefaultMetallic, 0, PF_ValueDisplayFlag_PERCENT),
    floatSliderParam(21, "Roughness", kRoughnessRange, kRoughnessRange, kDefaultRoughness, 0,
                     PF_ValueDisplayFlag_PERCENT),
    floatSliderParam(22, "Ambient", {0, 100}, {0, 100}, kDefaultAmbient, 0, PF_ValueDisplayFlag_PERCENT),
    popupParam(24, "Quality", kQualityCount, 1, "High|Medium|Low"),
    groupStartParam(25, "Light 1"),
    popupParam(38, "L1 Type", kLightTypeCount, kPointLight, "Point Light|Parallel Light")
        .withFlags(PF_ParamFlag_SUPERVISE),
    pointParam(26, "L1 Position", kDefaultLight1X, kDefaultLight1Y),
    floatSliderParam(27, "L1 Height", {0, 400}, {0, 100}, kDefaultLight1Height, 0, PF_ValueDisplayFlag_PERCENT),
    pointParam(39, "L1 Target", kDefaultTargetX, kDefaultTargetY).withUIFlags(PF_PUI_INVISIBLE),
    colorParam(28, "L1 Color", kDefaultLight1Color),
    floatSliderParam(29, "L1 Intensity", {0, 200}, {0, 200}, kDefaultIntensity, 0, PF_ValueDisplayFlag_PERCENT),
    groupEndParam(30),
    groupStartParam(31, "Light 2"),
    popupParam(40, "L2 Type", kLightTypeCount, kPointLight, "Point Light|Parallel Light")
        .withFlags(PF_ParamFlag_SUPERVISE),
    pointParam(32, "L2 Position", kDefaultLight2X, kDefaultLight2Y),
    floatSliderParam(33, "L2 Height", {0, 400}, {0, 100}, kDefaultLight2Height, 0, PF_ValueDisplayFlag_PERCENT),
    pointParam(41, "L2 Target", kDefaultTargetX, kDefaultTargetY).withUIFlags(PF_PUI_INVISIBLE),
    colorParam(34, "L2 Color", kDefaultLight2Color),
    floatSliderParam(35, "L2 Intensity", {0, 200}, {0, 200}, kDefaultIntensity, 0, PF_ValueDisplayFlag_PERCENT),
    groupEndParam(36),
    groupEndParam(37),
};

static_assert(std::size(kParameters) + 1 == kParamCount);

} // namespace Orvyn::Bevel
