// Textured triangle meshes on the CPU: the vertex layout both mesh effects
// upload, and the far-to-near order in which their triangles are drawn.
#pragma once

#include "framework/math/Matrix4d.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvyn {

// 20 bytes: position in mesh space, then texture coordinates (v = 1 at the
// top of the picture).
struct MeshVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(MeshVertex) == 20);

inline constexpr std::size_t kMeshPositionOffset = 0;
inline constexpr std::size_t kMeshUvOffset = 3 * sizeof(float);

// One triangle of the sort: the face it belongs to (0 where a mesh has no
// faces), its projected depth and its three vertex numbers.
struct TriangleDepth {
    int face = 0;
    double depth = 0.0;
    std::array<std::uint32_t, 3> indices{};
};

// Far before near: a greater depth first. A triangle whose depth is not a
// number (its centroid has no projection) counts as nearest, so the order
// stays a strict weak one.
bool compareDepth(const TriangleDepth &a, const TriangleDepth &b);

// The projected depth of a triangle's centroid: the vertices summed in single
// precision, each sum divided by 3, taken through `mvp` with the division
// by w. Not a number when the centroid has no projection (its w is 0 or not
// finite): it is never divided.
double centroidDepth(const MeshVertex &a, const MeshVertex &b, const MeshVertex &c, const Matrix4d &mvp);

// Reorders the triangles of `indices` (three per triangle) from far to near
// under `mvp`, and `faces` (one per triangle) with them when it is not null.
// A triangle with a vertex that cannot be projected is left out of both: one
// whose clip coordinates, or an element of `mvp` itself, lie beyond single
// precision, where the GPU takes them (a camera at the edge of the double
// range, a zoom of 1e300). Such a vertex would reach the GPU as infinite or
// not a number, and what it then draws is anyone's guess.
void sortTriangles(const std::vector<MeshVertex> &vertices, std::vector<std::uint32_t> &indices,
                   const Matrix4d &mvp, std::vector<int> *faces = nullptr);

} // namespace Orvyn
