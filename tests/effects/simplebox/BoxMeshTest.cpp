// The box's net: where each face lies for its fold.
#include "effects/looks/simplebox/BoxMesh.hpp"
#include "effects/looks/simplebox/BoxParams.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <tuple>

namespace Orvyn::SimpleBox {
namespace {

constexpr float s = 16.0f;
constexpr double kTolerance = 1e-3 * s;

struct Range {
    double low;
    double high;
};

struct FaceBounds {
    Range x, y, z;
};

// The bounds of one face's four corners; faces lie in vertex blocks Left,
// Right, Front, Back, Top, Bottom.
FaceBounds boundsOf(const BoxMesh &mesh, int block)
{
    FaceBounds b{{1e9, -1e9}, {1e9, -1e9}, {1e9, -1e9}};
    for (int i = 4 * block; i < 4 * block + 4; ++i) {
        const MeshVertex &v = mesh.vertices[static_cast<std::size_t>(i)];
        b.x = {std::min(b.x.low, double(v.x)), std::max(b.x.high, double(v.x))};
        b.y = {std::min(b.y.low, double(v.y)), std::max(b.y.high, double(v.y))};
        b.z = {std::min(b.z.low, double(v.z)), std::max(b.z.high, double(v.z))};
    }
    return b;
}

void expectRange(const Range &actual, Range expected, const char *what)
{
    EXPECT_NEAR(actual.low, expected.low, kTolerance) << what;
    EXPECT_NEAR(actual.high, expected.high, kTolerance) << what;
}

TEST(BoxMesh, ClosedIsACubeOfEightCorners)
{
    const BoxMesh mesh = buildBoxMesh(s, {});
    ASSERT_EQ(mesh.vertices.size(), 24u);
    ASSERT_EQ(mesh.indices.size(), 36u);
    std::set<std::tuple<float, float, float>> corners;
    for (const MeshVertex &v : mesh.vertices) {
        for (float c : {v.x, v.y, v.z})
            EXPECT_EQ(std::abs(c), s);
        corners.emplace(v.x, v.y, v.z);
    }
    EXPECT_EQ(corners.size(), 8u);
    // Triangles by face, in the order of the vertex blocks.
    EXPECT_EQ(mesh.triangleFaces, (std::vector<int>{kLeft, kLeft, kRight, kRight, kFront, kFront, kBack, kBack, kTop,
                                                    kTop, kBottom, kBottom}));
    for (std::size_t face = 0; face < 6; ++face) {
        const auto b = static_cast<std::uint32_t>(4 * face);
        EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin() + 6 * face, mesh.indices.begin() + 6 * face + 6),
                  (std::vector<std::uint32_t>{b, b + 1, b + 2, b + 2, b + 3, b}));
    }
}

struct FoldCase {
    const char *name;
    std::array<double, 6> folds; // by face: Front, Back, Top, Bottom, Left, Right
    int block;                   // vertex block of the face checked
    FaceBounds expected;
    friend void PrintTo(const FoldCase &c, std::ostream *os) { *os << c.name; }
};

class BoxFolds : public ::testing::TestWithParam<FoldCase> {};

TEST_P(BoxFolds, LayTheFaceWhereTheNetPutsIt)
{
    const FoldCase &c = GetParam();
    const FaceBounds b = boundsOf(buildBoxMesh(s, c.folds), c.block);
    expectRange(b.x, c.expected.x, "x");
    expectRange(b.y, c.expected.y, "y");
    expectRange(b.z, c.expected.z, "z");
}

constexpr std::array<double, 6> kAllOpen{1, 1, 1, 1, 1, 1};
constexpr std::array<double, 6> kTopOpen{0, 0, 1, 0, 0, 0};
constexpr std::array<double, 6> kLeftOpen{0, 0, 0, 0, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    Net, BoxFolds,
    ::testing::Values(FoldCase{"LeftOpen", kLeftOpen, 0, {{-3 * s, -s}, {-s, -s}, {-s, s}}},
                      FoldCase{"LeftOpenRightStays", kLeftOpen, 1, {{s, s}, {-s, s}, {-s, s}}},
                      FoldCase{"AllOpenLeft", kAllOpen, 0, {{-3 * s, -s}, {-s, -s}, {-s, s}}},
                      FoldCase{"AllOpenRight", kAllOpen, 1, {{s, 3 * s}, {-s, -s}, {-s, s}}},
                      FoldCase{"AllOpenFront", kAllOpen, 2, {{-s, s}, {-s, -s}, {s, 3 * s}}},
                      FoldCase{"AllOpenBack", kAllOpen, 3, {{-s, s}, {-s, -s}, {-3 * s, -s}}},
                      FoldCase{"AllOpenTop", kAllOpen, 4, {{-s, s}, {-s, -s}, {-5 * s, -3 * s}}},
                      FoldCase{"AllOpenBottom", kAllOpen, 5, {{-s, s}, {-s, -s}, {-s, s}}},
                      FoldCase{"TopOpenAlone", kTopOpen, 4, {{-s, s}, {s, 3 * s}, {-s, -s}}}),
    [](const auto &info) { return std::string(info.param.name); });

// The picture stays upright on every face of the net: v = 1 on the edge
// away from the hinge.
TEST(BoxMesh, TheFrontPictureIsUprightOnTheClosedBox)
{
    const BoxMesh mesh = buildBoxMesh(s, {});
    for (int i = 8; i < 12; ++i) {
        const MeshVertex &v = mesh.vertices[static_cast<std::size_t>(i)];
        EXPECT_EQ(v.u, v.x > 0 ? 1.0f : 0.0f);
        EXPECT_EQ(v.v, v.y > 0 ? 1.0f : 0.0f);
    }
}

// Seen from outside the closed box every picture runs with u to the right
// and v upwards: the turn from u to v is anticlockwise about the outward
// side (a mirrored picture turns clockwise).
TEST(BoxMesh, EveryPictureReadsUnmirroredFromOutside)
{
    const BoxMesh mesh = buildBoxMesh(s, {});
    const char *names[] = {"Left", "Right", "Front", "Back", "Top", "Bottom"};
    for (int block = 0; block < 6; ++block) {
        const MeshVertex *origin = nullptr, *alongU = nullptr, *alongV = nullptr;
        double centre[3] = {0, 0, 0};
        for (int i = 4 * block; i < 4 * block + 4; ++i) {
            const MeshVertex &v = mesh.vertices[static_cast<std::size_t>(i)];
            origin = v.u == 0 && v.v == 0 ? &v : origin;
            alongU = v.u == 1 && v.v == 0 ? &v : alongU;
            alongV = v.u == 0 && v.v == 1 ? &v : alongV;
            centre[0] += v.x / 4;
            centre[1] += v.y / 4;
            centre[2] += v.z / 4;
        }
        ASSERT_TRUE(origin && alongU && alongV) << names[block];
        const double u[3] = {alongU->x - origin->x, alongU->y - origin->y, alongU->z - origin->z};
        const double v[3] = {alongV->x - origin->x, alongV->y - origin->y, alongV->z - origin->z};
        const double turn[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        EXPECT_GT(turn[0] * centre[0] + turn[1] * centre[1] + turn[2] * centre[2], 0.0) << names[block];
    }
}

} // namespace
} // namespace Orvyn::SimpleBox
