// The tube's grid: its size, where its vertices lie, how its quads are cut,
// and the arc the progress range gives.
#include "effects/looks/simplecylinder/CylinderMesh.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvyn::SimpleCylinder {
namespace {

CylinderShape shape(int radial, int heightSegments, double top = 30.0, double bottom = 50.0)
{
    CylinderShape s;
    s.topRadius = top;
    s.bottomRadius = bottom;
    s.height = 80.0;
    s.radialSegments = radial;
    s.heightSegments = heightSegments;
    return s;
}

TEST(CylinderMesh, HasAVertexPerGridPointOnTheTubeAndTwoTrianglesPerCell)
{
    for (const auto &[radial, rows] : {std::pair{3, 1}, std::pair{10, 1}, std::pair{7, 4}, std::pair{60, 30}}) {
        const CylinderShape s = shape(radial, rows);
        const CylinderMesh mesh = buildCylinderMesh(s);
        ASSERT_EQ(mesh.vertices.size(), static_cast<std::size_t>((radial + 1) * (rows + 1)));
        ASSERT_EQ(mesh.indices.size(), static_cast<std::size_t>(radial * rows * 6));
        for (int iy = 0; iy <= rows; ++iy)
            for (int ix = 0; ix <= radial; ++ix) {
                const MeshVertex &m = mesh.vertices[static_cast<std::size_t>(iy * (radial + 1) + ix)];
                const double v = static_cast<double>(iy) / rows;
                const double u = static_cast<double>(ix) / radial;
                const double radius = s.topRadius + v * (s.bottomRadius - s.topRadius);
                const double theta = u * s.thetaLength;
                EXPECT_NEAR(m.x, radius * std::sin(theta), 1e-4);
                EXPECT_NEAR(m.y, s.height / 2 - v * s.height, 1e-4);
                EXPECT_NEAR(m.z, radius * std::cos(theta), 1e-4);
                EXPECT_NEAR(m.u, u, 1e-7);
                EXPECT_NEAR(m.v, 1.0 - v, 1e-7);
            }
    }
}

// Column by column, top row first in each: (a, b, d) and (b, c, d) with a the
// cell's top left, b bottom left, c bottom right, d top right.
TEST(CylinderMesh, CutsEachCellAlongTheSameDiagonal)
{
    const CylinderMesh mesh = buildCylinderMesh(shape(3, 1));
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 4, 1, 4, 5, 1, 1, 5, 2, 5, 6, 2, 2, 6, 3, 6, 7, 3}));
    const CylinderMesh tall = buildCylinderMesh(shape(1, 2));
    EXPECT_EQ(tall.indices, (std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1, 2, 4, 3, 4, 5, 3}));
}

TEST(CylinderMesh, ATopRadiusOfZeroMakesAConeApex)
{
    const CylinderMesh mesh = buildCylinderMesh(shape(8, 2, 0.0, 40.0));
    for (int ix = 0; ix <= 8; ++ix) {
        const MeshVertex &apex = mesh.vertices[static_cast<std::size_t>(ix)];
        EXPECT_EQ(apex.x, 0.0f);
        EXPECT_EQ(apex.z, 0.0f);
        EXPECT_EQ(apex.y, 40.0f);
    }
}

CylinderShape progressShape(double start, double end)
{
    CylinderShape s = shape(12, 1, 40.0, 40.0);
    s.thetaStart = start * kFullTurn;
    s.thetaLength = end * kFullTurn - s.thetaStart;
    return s;
}

// 0 to 50 % is the half on the +x side; 50 to 0 % the same half run the
// other way, so the picture is mirrored on it.
TEST(CylinderMesh, HalfATurnEitherWayCoversThePositiveXSide)
{
    const CylinderMesh forward = buildCylinderMesh(progressShape(0.0, 0.5));
    const CylinderMesh backward = buildCylinderMesh(progressShape(0.5, 0.0));
    for (const MeshVertex &v : forward.vertices)
        EXPECT_GE(v.x, -1e-4);
    for (int iy = 0; iy <= 1; ++iy)
        for (int ix = 0; ix <= 12; ++ix) {
            const MeshVertex &f = forward.vertices[static_cast<std::size_t>(iy * 13 + ix)];
            const MeshVertex &b = backward.vertices[static_cast<std::size_t>(iy * 13 + 12 - ix)];
            EXPECT_NEAR(b.x, f.x, 1e-4);
            EXPECT_NEAR(b.z, f.z, 1e-4);
            EXPECT_NEAR(b.u, 1.0f - f.u, 1e-6);
        }
}

TEST(CylinderMesh, AnEmptyProgressRangeHasNoWidth)
{
    const CylinderMesh mesh = buildCylinderMesh(progressShape(0.3, 0.3));
    for (int iy = 0; iy <= 1; ++iy)
        for (int ix = 1; ix <= 12; ++ix) {
            EXPECT_EQ(mesh.vertices[static_cast<std::size_t>(iy * 13 + ix)].x, mesh.vertices[iy * 13].x);
            EXPECT_EQ(mesh.vertices[static_cast<std::size_t>(iy * 13 + ix)].z, mesh.vertices[iy * 13].z);
        }
}

} // namespace
} // namespace Orvyn::SimpleCylinder
