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
    mvp.projectPoint(projected, Vector3d(x / 3.0, y / 3.0, z / 3.0));
    return projected.z;
}

void sortTriangles(const std::vector<MeshVertex> &vertices, std::vector<std::uint32_t> &indices,
                   const Matrix4d &mvp, std::vector<int> *faces)
{
    const std::size_t count = indices.size() / 3;
    std::vector<TriangleDepth> records(count);
    for (std::size_t t = 0; t < count; ++t) {
        TriangleDepth &record = records[t];
        record.face = faces != nullptr ? (*faces)[t] : 0;
        record.indices = {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
        record.depth = centroidDepth(vertices[record.indices[0]], vertices[record.indices[1]],
                                     vertices[record.indices[2]], mvp);
    }
    std::sort(records.begin(), records.end(), compareDepth);
    for (std::size_t t = 0; t < count; ++t) {
        std::copy(records[t].indices.begin(), records[t].indices.end(), indices.begin() + 3 * t);
        if (faces != nullptr)
            (*faces)[t] = records[t].face;
    }
}

} // namespace Orvyn
