/*
 * Puts a mesh's triangles in far-to-near order for blending and drops those the GPU could not
 * place. sortTriangles first tests every vertex once, then gathers a record per usable triangle
 * with its centroid's depth, sorts the records and writes them back over the caller's lists. The
 * lists may therefore come back shorter, and a draw must take its count from them afterwards.
 */
#include "effects/looks/mesh/MeshGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvyn {
namespace {

double sortKey(double depth)
{
    return std::isnan(depth) ? -std::numeric_limits<double>::infinity() : depth;
}

// False for what is not a number too.
bool fitsSinglePrecision(double value) { return std::abs(value) <= std::numeric_limits<float>::max(); }

bool fitsSinglePrecision(const Matrix4d &m)
{
    return std::all_of(m.elements.begin(), m.elements.end(), [](double e) { return fitsSinglePrecision(e); });
}

bool clipCoordinatesFit(const MeshVertex &v, const Matrix4d &mvp)
{
    // Transformed in double precision, so a coordinate too large for a float is still seen as a
    // finite number and refused.
    Vector4d clip;
    mvp.transform(clip, Vector4d(v.x, v.y, v.z, 1.0));
    return fitsSinglePrecision(clip.x) && fitsSinglePrecision(clip.y) && fitsSinglePrecision(clip.z)
           && fitsSinglePrecision(clip.w);
}

} // namespace

bool compareDepth(const TriangleDepth &a, const TriangleDepth &b)
{
    return sortKey(a.depth) > sortKey(b.depth);
}

double centroidDepth(const MeshVertex &a, const MeshVertex &b, const MeshVertex &c, const Matrix4d &mvp)
{
    const float x = a.x + b.x + c.x;
    const float y = a.y + b.y + c.y;
    const float z = a.z + b.z + c.z;
    Vector3d projected;
    if (!mvp.projectPoint(projected, Vector3d(x / 3.0, y / 3.0, z / 3.0)))
        return std::numeric_limits<double>::quiet_NaN();
    return projected.z;
}

void sortTriangles(const std::vector<MeshVertex> &vertices, std::vector<std::uint32_t> &indices,
                   const Matrix4d &mvp, std::vector<int> *faces)
{
    std::vector<bool> projects(vertices.size(), false);
    // When the matrix itself does not fit, every flag stays false, so all triangles are dropped
    // and both lists end empty.
    if (fitsSinglePrecision(mvp))
        for (std::size_t i = 0; i < vertices.size(); ++i)
            projects[i] = clipCoordinatesFit(vertices[i], mvp);

    // Rounds down: 8 indices make 2 triangles, and the 2 left over are cut off by the resize
    // below.
    const std::size_t count = indices.size() / 3;
    std::vector<TriangleDepth> records;
    records.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        TriangleDepth record;
        // `faces` must hold an entry for each triangle, and every index must be below
        // vertices.size().
        record.face = faces != nullptr ? (*faces)[t] : 0;
        record.indices = {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
        if (!projects[record.indices[0]] || !projects[record.indices[1]] || !projects[record.indices[2]])
            continue;
        record.depth = centroidDepth(vertices[record.indices[0]], vertices[record.indices[1]],
                                     vertices[record.indices[2]], mvp);
        records.push_back(record);
    }
    // Not a stable sort: triangles of equal depth may come out in any order among themselves.
    std::sort(records.begin(), records.end(), compareDepth);

    indices.resize(3 * records.size());
    if (faces != nullptr)
        faces->resize(records.size());
    // The records hold copies of the indices, so the lists can be overwritten in place.
    for (std::size_t t = 0; t < records.size(); ++t) {
        std::copy(records[t].indices.begin(), records[t].indices.end(), indices.begin() + 3 * t);
        if (faces != nullptr)
            (*faces)[t] = records[t].face;
    }
}

} // namespace Orvyn
