// The tube's mesh: a grid of (heightSegments + 1) rows from the top down and
// (radialSegments + 1) columns along the arc.
//
// The top edge lies at y = +height/2 with the top radius and shows the
// picture's top row, the bottom edge at -height/2 with the bottom radius.
// Angle 0 points to +z (towards the viewer) and grows towards +x; the arc
// runs from thetaStart over thetaLength (negative: the other way round, the
// picture mirrored). Over a full turn the first and last columns share the
// seam, with u = 0 and u = 1.
#pragma once

#include "effects/looks/mesh/MeshGeometry.hpp"
#include "effects/looks/simplecylinder/CylinderParams.hpp"

#include <cstdint>
#include <vector>

namespace Orvyn::SimpleCylinder {

// 2 pi as the tube has always measured the turn.
inline constexpr double kFullTurn = 6.2831853;

// The shape of a new cylinder is its parameters' defaults, until a layer
// gives it its height.
struct CylinderShape {
    double topRadius = kDefaultRadius;
    double bottomRadius = kDefaultRadius;
    double height = 1000.0; // full-resolution pixels
    int radialSegments = kDefaultRadialSegments; // at least 1
    int heightSegments = kDefaultHeightSegments; // at least 1
    double thetaStart = 0.0;
    double thetaLength = kFullTurn;

    bool operator==(const CylinderShape &) const = default;
};

struct CylinderMesh {
    std::vector<MeshVertex> vertices;   // (radialSegments + 1) x (heightSegments + 1), row by row
    std::vector<std::uint32_t> indices; // radialSegments x heightSegments x 6
};

CylinderMesh buildCylinderMesh(const CylinderShape &shape);

} // namespace Orvyn::SimpleCylinder
