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

// Three triangles: a plain one at depth z = -1, one reaching x = `farX`,
// and one at z = -3; faces 0, 1 and 2.
struct ThreeTriangles {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> faces{0, 1, 2};

    explicit ThreeTriangles(float farX)
        : vertices{{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {0, 0, -2}, {farX, 0, -2}, {0, 1, -2},
                   {0, 0, -3}, {1, 0, -3}, {0, 1, -3}}
    {
    }
};

// Clip coordinates the GPU cannot take (beyond single precision, where it
// works) leave their triangles out of the picture, with their faces; a
// matrix beyond it leaves everything out.
TEST(MeshGeometry, LeavesOutTrianglesThatCannotBeProjected)
{
    // x stretched by 1e30: a vertex at x = 1e10 lands at 1e40.
    Matrix4d stretched;
    stretched.at(0, 0) = 1e30;
    {
        ThreeTriangles mesh(1e10f);
        sortTriangles(mesh.vertices, mesh.indices, stretched, &mesh.faces);
        EXPECT_EQ(mesh.faces, (std::vector<int>{0, 2})); // depth z: -1 first
        EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 6, 7, 8}));
    }
    {
        ThreeTriangles mesh(1.0f);
        sortTriangles(mesh.vertices, mesh.indices, stretched, &mesh.faces);
        EXPECT_EQ(mesh.faces, (std::vector<int>{0, 1, 2}));
    }
    for (double huge : {1e300, double(INFINITY), double(NAN)}) {
        Matrix4d beyond;
        beyond.at(0, 0) = huge;
        ThreeTriangles mesh(1.0f);
        sortTriangles(mesh.vertices, mesh.indices, beyond, &mesh.faces);
        EXPECT_TRUE(mesh.indices.empty()) << huge;
        EXPECT_TRUE(mesh.faces.empty()) << huge;
    }
}

// A centroid in the eye's plane has no depth, but its triangle may still
// reach in front of the eye: it is kept, and drawn last.
TEST(MeshGeometry, ATriangleCentredInTheEyesPlaneIsKeptAndComesLast)
{
    ThreeTriangles mesh(1.0f);
    // The middle triangle straddles the eye's plane z = 0, its centroid on it.
    mesh.vertices[3].z = 1.0f;
    mesh.vertices[4].z = -2.0f;
    mesh.vertices[5].z = 1.0f;
    Matrix4d eyeAtOrigin;
    eyeAtOrigin.makePerspective(-1, 1, -1, 1, 0.5, 1000);
    sortTriangles(mesh.vertices, mesh.indices, eyeAtOrigin, &mesh.faces);
    EXPECT_EQ(mesh.faces, (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(std::isnan(centroidDepth(mesh.vertices[3], mesh.vertices[4], mesh.vertices[5], eyeAtOrigin)));
}

} // namespace
} // namespace Orvyn
