// The far-to-near order of mesh triangles.
#include "effects/looks/mesh/MeshGeometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

namespace Orvyn {
namespace {

// A camera-like transform: perspective division by w = -z, depth growing
// with distance.
Matrix4d lookingDownMinusZ()
{
    Matrix4d projection;
    projection.makePerspective(-1, 1, -1, 1, 1, 1000);
    Matrix4d view;
    view.translateLocal(0, 0, -500);
    Matrix4d mvp;
    projection.multiply(view, mvp);
    return mvp;
}

TEST(MeshGeometry, SortsFarTrianglesFirstAndKeepsEveryTriangleWithItsFace)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-200.0f, 200.0f);
    std::vector<MeshVertex> vertices(60);
    for (MeshVertex &v : vertices)
        v = {coordinate(random), coordinate(random), coordinate(random), 0.0f, 0.0f};
    std::vector<std::uint32_t> indices(vertices.size());
    for (std::uint32_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    std::vector<int> faces(indices.size() / 3);
    for (std::size_t t = 0; t < faces.size(); ++t)
        faces[t] = static_cast<int>(t % 6);

    const Matrix4d mvp = lookingDownMinusZ();
    using Record = std::tuple<int, std::uint32_t, std::uint32_t, std::uint32_t>;
    auto records = [&] {
        std::vector<Record> all;
        for (std::size_t t = 0; t < faces.size(); ++t)
            all.emplace_back(faces[t], indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]);
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<Record> before = records();
    sortTriangles(vertices, indices, mvp, &faces);
    EXPECT_EQ(records(), before);

    double previous = INFINITY;
    for (std::size_t t = 0; t < faces.size(); ++t) {
        const double depth =
            centroidDepth(vertices[indices[3 * t]], vertices[indices[3 * t + 1]], vertices[indices[3 * t + 2]], mvp);
        EXPECT_LE(depth, previous) << "triangle " << t;
        previous = depth;
    }
}

// A centroid in the camera's plane projects to no depth at all; it must not
// upset the order of the others.
TEST(MeshGeometry, ATriangleWithoutDepthComesLast)
{
    const TriangleDepth none{0, NAN, {}};
    const TriangleDepth far{1, 0.9, {}};
    const TriangleDepth near{2, -0.5, {}};
    EXPECT_TRUE(compareDepth(far, near));
    EXPECT_TRUE(compareDepth(near, none));
    EXPECT_FALSE(compareDepth(none, near));
    EXPECT_FALSE(compareDepth(none, none));

    std::vector<TriangleDepth> records{none, near, far, none, near};
    std::sort(records.begin(), records.end(), compareDepth);
    EXPECT_EQ(records.front().face, 1);
    EXPECT_TRUE(std::isnan(records.back().depth));
}

} // namespace
} // namespace Orvyn
