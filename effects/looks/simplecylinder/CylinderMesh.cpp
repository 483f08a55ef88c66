/*
 * Turns a cylinder shape into an open tube of triangles, without end caps. The vertices are
 * written row by row first; the indices then join neighbouring ones into quads and rely on that
 * row order.
 */
#include "effects/looks/simplecylinder/CylinderMesh.hpp"

#include <cmath>
#include <cstddef>

namespace Orvyn::SimpleCylinder {

CylinderMesh buildCylinderMesh(const CylinderShape &shape)
{
    const int columns = shape.radialSegments + 1;
    const int rows = shape.heightSegments + 1;
    const double halfHeight = shape.height * 0.5;

    CylinderMesh mesh;
    mesh.vertices.reserve(static_cast<std::size_t>(columns) * rows);
    for (int iy = 0; iy < rows; ++iy) {
        // Both segment counts divide (this one here, the radial one at u), so neither may be 0.
        const float v = static_cast<float>(iy) / static_cast<float>(shape.heightSegments);
        const auto radius = static_cast<float>(v * (shape.bottomRadius - shape.topRadius) + shape.topRadius);
        for (int ix = 0; ix < columns; ++ix) {
            const float u = static_cast<float>(ix) / static_cast<float>(shape.radialSegments);
            const auto theta = static_cast<float>(u * shape.thetaLength + shape.thetaStart);
            const float sine = std::sin(theta);
            const float cosine = std::cos(theta);
            mesh.vertices.push_back({static_cast<float>(static_cast<double>(radius) * sine),
                                     static_cast<float>(halfHeight - v * shape.height),
                                     static_cast<float>(static_cast<double>(radius) * cosine), u, 1.0f - v});
        }
    }

    // With 10 radial segments and 1 height segment a row holds 11 vertices: the first quad has a =
    // 0, b = 11, c = 12, d = 1.
    auto vertex = [columns](int iy, int ix) { return static_cast<std::uint32_t>(iy * columns + ix); };
    mesh.indices.reserve(static_cast<std::size_t>(shape.radialSegments) * shape.heightSegments * 6);
    for (int ix = 0; ix < shape.radialSegments; ++ix) {
        for (int iy = 0; iy < shape.heightSegments; ++iy) {
            const std::uint32_t a = vertex(iy, ix);
            const std::uint32_t b = vertex(iy + 1, ix);
            const std::uint32_t c = vertex(iy + 1, ix + 1);
            const std::uint32_t d = vertex(iy, ix + 1);
            // Both triangles wind the same way, counterclockwise seen from outside while the arc
            // and the height are positive; a negative arc reverses them.
            mesh.indices.insert(mesh.indices.end(), {a, b, d, b, c, d});
        }
    }
    return mesh;
}

} // namespace Orvyn::SimpleCylinder
