// The parameters with which both mesh effects place their mesh and its
// picture: the groups "UV", "Position", "Rotation" and "Scale", 21 in a row
// from the "UV" group start, and the model matrix they make.
#pragma once

#include "effects/looks/camera/PerspectiveCamera.hpp"
#include "effects/looks/mesh/MeshPainter.hpp"
#include "framework/math/Matrix4d.hpp"
#include "framework/math/Vector3d.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <array>

namespace Orvyn {

inline constexpr int kPlacementParamCount = 21;

// The four groups from index `uv` on (every id equals its index).
constexpr std::array<ParamDeclaration, kPlacementParamCount> placementParameters(PF_ParamIndex uv)
{
    const PF_ParamIndex position = uv + 6;
    const PF_ParamIndex rotation = position + 5;
    const PF_ParamIndex scale = rotation + 5;
    constexpr PF_ValueDisplayFlags percent = PF_ValueDisplayFlag_PERCENT;
    return {
        groupStartParam(uv, "UV"),
        floatSliderParam(uv + 1, "UV Offset X", {-3000, 3000}, {-100, 100}, 0, 1, percent),
        floatSliderParam(uv + 2, "UV Offset Y", {-3000, 3000}, {-100, 100}, 0, 1, percent),
        floatSliderParam(uv + 3, "UV Scale X", {1, 3000}, {1, 300}, 100, 1, percent),
        floatSliderParam(uv + 4, "UV Scale Y", {1, 3000}, {1, 300}, 100, 1, percent),
        groupEndParam(uv + 5),
        groupStartParam(position, "Position"),
        floatSliderParam(position + 1, "Position X", {-30000, 30000}, {-800, 800}, 0, 1),
        floatSliderParam(position + 2, "Position Y", {-30000, 30000}, {-800, 800}, 0, 1),
        floatSliderParam(position + 3, "Position Z", {-30000, 30000}, {-800, 800}, 0, 1),
        groupEndParam(position + 4),
        groupStartParam(rotation, "Rotation"),
        angleParam(rotation + 1, "Rotation X", 0),
        angleParam(rotation + 2, "Rotation Y", 0),
        angleParam(rotation + 3, "Rotation Z", 0),
        groupEndParam(rotation + 4),
        groupStartParam(scale, "Scale"),
        floatSliderParam(scale + 1, "Scale X", {0, 3000}, {0, 300}, 100, 1, percent),
        floatSliderParam(scale + 2, "Scale Y", {0, 3000}, {0, 300}, 100, 1, percent),
        floatSliderParam(scale + 3, "Scale Z", {0, 3000}, {0, 300}, 100, 1, percent),
        groupEndParam(scale + 4),
    };
}

struct MeshPlacement {
    UvTransform uv;       // the UV sliders / 100
    Vector3d position;    // full-resolution pixels of mesh space, as read
    Vector3d rotation;    // degrees
    Vector3d scale{1.0};  // the scale sliders / 100

    // Reads the four groups from index `uv` at in_data's current time; a
    // parameter that cannot be read keeps its value.
    void read(PF_InData &in_data, PF_ParamIndex uv);

    // Translation x rotation (X, then Y, then Z about the mesh's own axes)
    // x scale.
    Matrix4d modelMatrix() const;

    // The mesh through `camera`: projection x (view x model).
    Matrix4d modelViewProjection(const PerspectiveCamera &camera) const;
};

// Whether `camera` shows a placed mesh mirrored: a triangle that runs
// counter-clockwise seen from one side then runs clockwise on screen seen
// from that side. A placement never mirrors (its scales are never negative;
// a zero scale flattens without turning anything over), so this is the
// camera's handedness alone.
bool seenMirrored(const PerspectiveCamera &camera);

} // namespace Orvyn
