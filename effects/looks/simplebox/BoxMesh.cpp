#include "effects/looks/simplebox/BoxMesh.hpp"

#include "effects/looks/simplebox/BoxParams.hpp"
#include "framework/math/EulerQuaternion.hpp"
#include "framework/math/Matrix4d.hpp"

namespace Orvyn::SimpleBox {
namespace {

// A quarter turn, written a hair short of pi/2 as the box has always folded.
constexpr double kQuarterTurn = 1.57079625;

enum class Axis { X, Z };

// A turn by `angle` (counter-clockwise seen from the axis's positive end)
// about the line along `axis` through `pivot`.
Matrix4d hinge(Axis axis, const Vector3d &pivot, double angle)
{
    Quaternion q;
    q.setFromEuler(axis == Axis::X ? Euler(angle, 0.0, 0.0, Euler::orderXYZ)
                                   : Euler(0.0, 0.0, angle, Euler::orderXYZ));
    Matrix4d m;
    m.composeAboutPivot(pivot, pivot, q, Vector3d(1.0));
    return m;
}

// A corner of the closed box in units of s, with its picture coordinates.
struct Corner {
    double x, y, z;
    float u, v;
};

// Each face's corners on the closed box, in the order of its vertex block.
// Seen from outside, every face shows its picture as the layer does: u
// grows to the right and v upwards. The Top's picture stands with its top
// at the Back's edge, the Bottom's with its top at the Front's edge. The
// corners of every face run in the same order around the same positions
// (Front as Back, Left as Right, Top as Bottom), so two faces pressed onto
// one another by a zero scale make the very same triangles.
using FaceCorners = std::array<Corner, 4>;
constexpr FaceCorners kLeftCorners{{{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}}};
constexpr FaceCorners kRightCorners{{{1, 1, -1, 1, 1}, {1, 1, 1, 0, 1}, {1, -1, 1, 0, 0}, {1, -1, -1, 1, 0}}};
constexpr FaceCorners kFrontCorners{{{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}}};
constexpr FaceCorners kBackCorners{{{-1, 1, -1, 1, 1}, {1, 1, -1, 0, 1}, {1, -1, -1, 0, 0}, {-1, -1, -1, 1, 0}}};
constexpr FaceCorners kTopCorners{{{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}}};
constexpr FaceCorners kBottomCorners{{{-1, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {1, -1, 1, 1, 1}, {-1, -1, 1, 0, 1}}};

const FaceCorners &cornersOf(int face)
{
    switch (face) {
    case kLeft: return kLeftCorners;
    case kRight: return kRightCorners;
    case kFront: return kFrontCorners;
    case kBack: return kBackCorners;
    case kTop: return kTopCorners;
    default: return kBottomCorners;
    }
}

void addFace(BoxMesh &mesh, int face, double s, const Matrix4d &placement)
{
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Corner &c : cornersOf(face)) {
        Vector3d p;
        placement.transformPoint(p, Vector3d(c.x * s, c.y * s, c.z * s));
        mesh.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), c.u, c.v});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    mesh.triangleFaces.insert(mesh.triangleFaces.end(), {face, face});
}

} // namespace

bool outerSideCounterClockwise(int face)
{
    // The normal of the first three corners by the right-hand rule, against
    // the direction from the box's centre to the face's (the midpoint of the
    // diagonal from the first corner to the third).
    const FaceCorners &c = cornersOf(face);
    const double ax = c[1].x - c[0].x, ay = c[1].y - c[0].y, az = c[1].z - c[0].z;
    const double bx = c[2].x - c[0].x, by = c[2].y - c[0].y, bz = c[2].z - c[0].z;
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    return nx * (c[0].x + c[2].x) + ny * (c[0].y + c[2].y) + nz * (c[0].z + c[2].z) > 0.0;
}

BoxMesh buildBoxMesh(float halfSize, const std::array<double, 6> &folds)
{
    const double s = halfSize;
    auto turn = [&folds](int face) { return folds[static_cast<std::size_t>(face)] * kQuarterTurn; };

    BoxMesh mesh;
    mesh.vertices.reserve(24);
    mesh.indices.reserve(36);
    mesh.triangleFaces.reserve(12);

    addFace(mesh, kLeft, s, hinge(Axis::Z, {-s, -s, 0.0}, turn(kLeft)));
    addFace(mesh, kRight, s, hinge(Axis::Z, {s, -s, 0.0}, -turn(kRight)));
    addFace(mesh, kFront, s, hinge(Axis::X, {0.0, -s, s}, turn(kFront)));
    const Matrix4d backHinge = hinge(Axis::X, {0.0, -s, -s}, -turn(kBack));
    addFace(mesh, kBack, s, backHinge);
    Matrix4d topHinge;
    backHinge.multiply(hinge(Axis::X, {0.0, s, -s}, -turn(kTop)), topHinge);
    addFace(mesh, kTop, s, topHinge);
    addFace(mesh, kBottom, s, Matrix4d());
    return mesh;
}

} // namespace Orvyn::SimpleBox
