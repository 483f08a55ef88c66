// "QX Simple Cylinder"'s parameters: the texture layer, the tube's shape and
// the part of the turn it covers, then the placement groups.
#pragma once

#include "effects/looks/mesh/MeshPlacement.hpp"
#include "framework/plugin/ParamDeclaration.hpp"

#include <array>
#include <cstddef>

namespace Orvyn::SimpleCylinder {

inline constexpr PF_ParamIndex kTextureParam = 1;
inline constexpr PF_ParamIndex kTopRadiusParam = 2;
inline constexpr PF_ParamIndex kBottomRadiusParam = 3;
inline constexpr PF_ParamIndex kRadialSegmentsParam = 4;
inline constexpr PF_ParamIndex kHeightSegmentsParam = 5;
inline constexpr PF_ParamIndex kProgressStartParam = 6;
inline constexpr PF_ParamIndex kProgressEndParam = 7;
inline constexpr PF_ParamIndex kUvGroupParam = 8;

inline constexpr double kDefaultRadius = 200.0;
inline constexpr int kDefaultRadialSegments = 10;
// Below the valid range (3 to 30) on purpose: a new cylinder is one band of
// quads high, and saved projects hold it so.
inline constexpr int kDefaultHeightSegments = 1;

namespace detail {
constexpr std::array<ParamDeclaration, 28> cylinderParameters()
{
    constexpr PF_ValueDisplayFlags percent = PF_ValueDisplayFlag_PERCENT;
    std::array<ParamDeclaration, 28> p{
        layerParam(kTextureParam, "Texture"),
        floatSliderParam(kTopRadiusParam, "Top Radius", {0, 4000}, {10, 2000}, kDefaultRadius, 0),
        floatSliderParam(kBottomRadiusParam, "Bottom Radius", {0, 4000}, {10, 2000}, kDefaultRadius, 0),
        sliderParam(kRadialSegmentsParam, "Radial Segments", {3, 60}, {3, 60}, kDefaultRadialSegments),
        sliderParam(kHeightSegmentsParam, "Height Segments", {3, 30}, {3, 60}, kDefaultHeightSegments),
        floatSliderParam(kProgressStartParam, "Progress Start", {0, 100}, {0, 100}, 0, 1, percent),
        floatSliderParam(kProgressEndParam, "Progress End", {0, 100}, {0, 100}, 100, 1, percent),
    };
    std::size_t n = 7;
    for (const ParamDeclaration &placement : placementParameters(kUvGroupParam))
        p[n++] = placement;
    return p;
}
} // namespace detail

inline constexpr auto kParameters = detail::cylinderParameters();

} // namespace Orvyn::SimpleCylinder
