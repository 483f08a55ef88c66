// "QX Simple Box"'s parameters: a group per face (Front, Back, Top, Bottom,
// Left, Right) with "Visible", "Layer" and "Fold", then the placement groups.
#pragma once

#include "effects/looks/mesh/MeshPlacement.hpp"
#include "framework/plugin/ParamDeclaration.hpp"

#include <array>
#include <cstddef>

namespace Orvyn::SimpleBox {

inline constexpr int kFaceCount = 6;
enum Face { kFront = 0, kBack, kTop, kBottom, kLeft, kRight };

// Face k's group starts at 2 + 5k.
constexpr PF_ParamIndex visibleParam(int face) { return 3 + 5 * face; }
constexpr PF_ParamIndex layerParam(int face) { return 4 + 5 * face; }
constexpr PF_ParamIndex foldParam(int face) { return 5 + 5 * face; }
inline constexpr PF_ParamIndex kUvGroupParam = 33;

inline constexpr double kDefaultFoldPercent = 100.0; // closed

namespace detail {
constexpr std::array<ParamDeclaration, 53> boxParameters()
{
    constexpr const char *faceNames[kFaceCount] = {"Front", "Back", "Top", "Bottom", "Left", "Right"};
    std::array<ParamDeclaration, 53> p{};
    std::size_t n = 0;
    p[n++] = groupStartParam(1, "Faces");
    for (int face = 0; face < kFaceCount; ++face) {
        p[n++] = groupStartParam(2 + 5 * face, faceNames[face]);
        p[n++] = checkboxParam(visibleParam(face), "Visible", "", true);
        p[n++] = Orvyn::layerParam(layerParam(face), "Layer");
        p[n++] = floatSliderParam(foldParam(face), "Fold", {0, 100}, {0, 100}, kDefaultFoldPercent, 1,
                                  PF_ValueDisplayFlag_PERCENT);
        p[n++] = groupEndParam(6 + 5 * face);
    }
    p[n++] = groupEndParam(32);
    for (const ParamDeclaration &placement : placementParameters(kUvGroupParam))
        p[n++] = placement;
    return p;
}
} // namespace detail

inline constexpr auto kParameters = detail::boxParameters();

} // namespace Orvyn::SimpleBox
