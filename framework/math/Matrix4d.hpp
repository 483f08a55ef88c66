// A 4 x 4 matrix of doubles for the effects that draw meshes through a camera
// and the few that transform colours or points with matrices.
#pragma once

#include "framework/math/EulerQuaternion.hpp"
#include "framework/math/Vector3d.hpp"

#include <array>

namespace Orvyn {

// Stored column by column, as GL takes it without transposing: element
// (row r, column c) is elements[4c + r] and the translation sits at 12, 13
// and 14. Points are column vectors, so in A x B the matrix B acts first.
struct Matrix4d {
    std::array<double, 16> elements{1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0,
                                    0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};

    // The identity.
    constexpr Matrix4d() = default;
    // The identity when true, all sixteen elements 0 when false.
    constexpr explicit Matrix4d(bool identity)
    {
        if (!identity)
            elements = {};
    }
    // Sixteen values already in storage (column) order when columnOrder is
    // true; read row by row, like set(), when false.
    Matrix4d(const std::array<double, 16> &values, bool columnOrder);

    constexpr void copy(const Matrix4d &other) { elements = other.elements; }

    constexpr double at(int row, int column) const { return elements[4 * column + row]; }
    constexpr double &at(int row, int column) { return elements[4 * column + row]; }

    // Values given row by row: mRC is the element of row R, column C.
    void set(double m00, double m01, double m02, double m03,
             double m10, double m11, double m12, double m13,
             double m20, double m21, double m22, double m23,
             double m30, double m31, double m32, double m33);

    // out = this x other. out may be this or other.
    void multiply(const Matrix4d &other, Matrix4d &out) const;

    // out = the inverse. A determinant of exactly 0 writes the identity and
    // returns false. out may be this.
    bool invert(Matrix4d &out) const;

    // The rotation of q, no translation. A zero quaternion gives the identity.
    void makeRotationFromQuaternion(const Quaternion &q);

    // Translation x rotation x scale: maps p to position + R (S p).
    void compose(const Vector3d &position, const Quaternion &q, const Vector3d &scale);

    // Maps p to position + R (S (p - pivot)): rotation and scale about the
    // pivot, which then lands on position.
    void composeAboutPivot(const Vector3d &pivot, const Vector3d &position,
                           const Quaternion &q, const Vector3d &scale);

    // From a top-left, y-down pixel frame of the given size to one centred on
    // it with y up and z flipped: x' = x - width/2, y' = height/2 - y, z' = -z.
    static Matrix4d screenMatrix(double width, double height);

    // The OpenGL frustum projection (as glFrustum builds it).
    void makePerspective(double left, double right, double bottom, double top,
                         double zNear, double zFar);

    // this = this x translation(x, y, z): moves along the matrix's own axes.
    void translateLocal(double x, double y, double z);

    // out = M v.
    void transform(Vector4d &out, const Vector4d &v) const;
    // x, y, z of M (p, 1); w is ignored, no division.
    void transformPoint(Vector3d &out, const Vector3d &p) const;
    // x, y, z of M (p, 1), each divided by its w. A point whose w is 0 or
    // not finite (it lies in the plane of the eye, or the matrix overflowed)
    // has no projection: false, and out is left as it was.
    bool projectPoint(Vector3d &out, const Vector3d &p) const;
};

} // namespace Orvyn
