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

struct Corner {
    double x, y, z;
    float u, v;
};

void addFace(BoxMesh &mesh, int face, const Matrix4d &placement, const std::array<Corner, 4> &corners)
{
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Corner &c : corners) {
        Vector3d p;
        placement.transformPoint(p, Vector3d(c.x, c.y, c.z));
        mesh.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), c.u, c.v});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    mesh.triangleFaces.insert(mesh.triangleFaces.end(), {face, face});
}

} // namespace

BoxMesh buildBoxMesh(float halfSize, const std::array<double, 6> &folds)
{
    const double s = halfSize;
    auto turn = [&folds](int face) { return folds[static_cast<std::size_t>(face)] * kQuarterTurn; };

    BoxMesh mesh;
    mesh.vertices.reserve(24);
    mesh.indices.reserve(36);
    mesh.triangleFaces.reserve(12);

    addFace(mesh, kLeft, hinge(Axis::Z, {-s, -s, 0.0}, turn(kLeft)),
            {{{-s, s, -s, 0, 1}, {-s, s, s, 1, 1}, {-s, -s, s, 1, 0}, {-s, -s, -s, 0, 0}}});
    addFace(mesh, kRight, hinge(Axis::Z, {s, -s, 0.0}, -turn(kRight)),
            {{{s, s, -s, 0, 1}, {s, s, s, 1, 1}, {s, -s, s, 1, 0}, {s, -s, -s, 0, 0}}});
    addFace(mesh, kFront, hinge(Axis::X, {0.0, -s, s}, turn(kFront)),
            {{{-s, s, s, 0, 1}, {s, s, s, 1, 1}, {s, -s, s, 1, 0}, {-s, -s, s, 0, 0}}});
    const Matrix4d backHinge = hinge(Axis::X, {0.0, -s, -s}, -turn(kBack));
    addFace(mesh, kBack, backHinge,
            {{{-s, s, -s, 0, 1}, {s, s, -s, 1, 1}, {s, -s, -s, 1, 0}, {-s, -s, -s, 0, 0}}});
    Matrix4d topHinge;
    backHinge.multiply(hinge(Axis::X, {0.0, s, -s}, -turn(kTop)), topHinge);
    addFace(mesh, kTop, topHinge, {{{-s, s, -s, 0, 1}, {s, s, -s, 1, 1}, {s, s, s, 1, 0}, {-s, s, s, 0, 0}}});
    addFace(mesh, kBottom, Matrix4d(),
            {{{-s, -s, -s, 0, 1}, {s, -s, -s, 1, 1}, {s, -s, s, 1, 0}, {-s, -s, s, 0, 0}}});
    return mesh;
}

} // namespace Orvyn::SimpleBox
