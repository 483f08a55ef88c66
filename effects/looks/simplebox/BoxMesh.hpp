// The box's mesh: four corners per face, each face turned about its hinge
// by its fold, two triangles per face.
//
// The box spans -s to s on every axis of mesh space. Left, Right, Front and
// Back hinge on the bottom's four edges; the Top hinges on the Back's upper
// edge and follows every turn of the Back. Fully open (fold 1), every face
// lies in the plane y = -s: a cross-shaped net around the bottom, the Top
// beyond the Back. The bottom never moves.
#pragma once

#include "effects/looks/mesh/MeshGeometry.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvyn::SimpleBox {

struct BoxMesh {
    std::vector<MeshVertex> vertices;  // 24: Left, Right, Front, Back, Top, Bottom
    std::vector<std::uint32_t> indices; // 36
    std::vector<int> triangleFaces;     // the face (Face) of each triangle
};

// `halfSize` is s; `folds` by face (0 closed to 1 open).
BoxMesh buildBoxMesh(float halfSize, const std::array<double, 6> &folds);

// Whether the triangles of `face` (Face) run counter-clockwise seen from
// outside the box. A fold turns a face without mirroring it, so this holds
// in every net.
bool outerSideCounterClockwise(int face);

} // namespace Orvyn::SimpleBox
