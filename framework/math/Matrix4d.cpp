/*
 * Builds, multiplies and inverts double-precision matrices and applies them to points. The make,
 * set and compose functions replace all sixteen elements, whereas translateLocal modifies the
 * matrix already there. Both compose functions begin with makeRotationFromQuaternion and then edit
 * the columns it wrote, so that call has to stay first. transformPoint and projectPoint both go
 * through transform with w = 1 and differ in what they do with the resulting w.
 */
#include "framework/math/Matrix4d.hpp"

#include <cmath>

namespace Orvyn {

Matrix4d::Matrix4d(const std::array<double, 16> &values, bool columnOrder)
{
    if (columnOrder) {
        elements = values;
        return;
    }
    // Row-by-row input has to be transposed into column storage: values[1] is row 0, column 1 and
    // ends up in elements[4].
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            at(row, column) = values[4 * row + column];
}

void Matrix4d::set(double m00, double m01, double m02, double m03,
                   double m10, double m11, double m12, double m13,
                   double m20, double m21, double m22, double m23,
                   double m30, double m31, double m32, double m33)
{
    // The list runs down each column in turn, so the arguments, named by row, appear here
    // transposed: m10 is the second stored element and m01 the fifth.
    elements = {m00, m10, m20, m30, m01, m11, m21, m31,
                m02, m12, m22, m32, m03, m13, m23, m33};
}

void Matrix4d::multiply(const Matrix4d &other, Matrix4d &out) const
{
    // Built aside so that out may alias either factor.
    Matrix4d product(false);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product.at(row, column) = at(row, 0) * other.at(0, column)
                                      + at(row, 1) * other.at(1, column)
                                      + at(row, 2) * other.at(2, column)
                                      + at(row, 3) * other.at(3, column);
    out = product;
}

bool Matrix4d::invert(Matrix4d &out) const
{
    // Cofactors through the 2 x 2 minors of the top two rows (s) and the
    // bottom two rows (c): each 3 x 3 cofactor is a sum of three products
    // of an element and one of these minors.
    const Matrix4d &a = *this;
    // Each s minor takes rows 0 and 1 and one pair of columns, in the order 01, 02, 03, 12, 13,
    // 23. The c minors use the same order for rows 2 and 3, so s0 and c5 cover complementary
    // columns.
    const double s0 = a.at(0, 0) * a.at(1, 1) - a.at(1, 0) * a.at(0, 1);
    const double s1 = a.at(0, 0) * a.at(1, 2) - a.at(1, 0) * a.at(0, 2);
    const double s2 = a.at(0, 0) * a.at(1, 3) - a.at(1, 0) * a.at(0, 3);
    const double s3 = a.at(0, 1) * a.at(1, 2) - a.at(1, 1) * a.at(0, 2);
    const double s4 = a.at(0, 1) * a.at(1, 3) - a.at(1, 1) * a.at(0, 3);
    const double s5 = a.at(0, 2) * a.at(1, 3) - a.at(1, 2) * a.at(0, 3);

    const double c0 = a.at(2, 0) * a.at(3, 1) - a.at(3, 0) * a.at(2, 1);
    const double c1 = a.at(2, 0) * a.at(3, 2) - a.at(3, 0) * a.at(2, 2);
    const double c2 = a.at(2, 0) * a.at(3, 3) - a.at(3, 0) * a.at(2, 3);
    const double c3 = a.at(2, 1) * a.at(3, 2) - a.at(3, 1) * a.at(2, 2);
    const double c4 = a.at(2, 1) * a.at(3, 3) - a.at(3, 1) * a.at(2, 3);
    const double c5 = a.at(2, 2) * a.at(3, 3) - a.at(3, 2) * a.at(2, 3);

    // Laplace expansion along the top two rows: each s minor is multiplied by the c minor of the
    // other two columns, with alternating sign by column pair. For a diagonal of 2, 4, 5, 10 only
    // s0 = 8 and c5 = 50 are non-zero, giving 400.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (det == 0.0) {
        // When out is this matrix, its old values are lost here, so a caller that needs them after
        // a failure must keep a copy.
        out = Matrix4d(true);
        return false;
    }

    // Filled aside because a refers to this matrix and out may be the same object; writing
    // directly would spoil elements that later cofactors still read.
    Matrix4d inverse(false);
    // These are the cofactors already transposed. Columns 0 and 1 use the bottom minors c, columns
    // 2 and 3 the top minors s. With the diagonal 2, 4, 5, 10 this element is 4 * 50 = 200, and
    // the division by 400 below makes it 0.5.
    inverse.at(0, 0) = a.at(1, 1) * c5 - a.at(1, 2) * c4 + a.at(1, 3) * c3;
    inverse.at(0, 1) = -a.at(0, 1) * c5 + a.at(0, 2) * c4 - a.at(0, 3) * c3;
    inverse.at(0, 2) = a.at(3, 1) * s5 - a.at(3, 2) * s4 + a.at(3, 3) * s3;
    inverse.at(0, 3) = -a.at(2, 1) * s5 + a.at(2, 2) * s4 - a.at(2, 3) * s3;

    inverse.at(1, 0) = -a.at(1, 0) * c5 + a.at(1, 2) * c2 - a.at(1, 3) * c1;
    inverse.at(1, 1) = a.at(0, 0) * c5 - a.at(0, 2) * c2 + a.at(0, 3) * c1;
    inverse.at(1, 2) = -a.at(3, 0) * s5 + a.at(3, 2) * s2 - a.at(3, 3) * s1;
    inverse.at(1, 3) = a.at(2, 0) * s5 - a.at(2, 2) * s2 + a.at(2, 3) * s1;

    inverse.at(2, 0) = a.at(1, 0) * c4 - a.at(1, 1) * c2 + a.at(1, 3) * c0;
    inverse.at(2, 1) = -a.at(0, 0) * c4 + a.at(0, 1) * c2 - a.at(0, 3) * c0;
    inverse.at(2, 2) = a.at(3, 0) * s4 - a.at(3, 1) * s2 + a.at(3, 3) * s0;
    inverse.at(2, 3) = -a.at(2, 0) * s4 + a.at(2, 1) * s2 - a.at(2, 3) * s0;

    inverse.at(3, 0) = -a.at(1, 0) * c3 + a.at(1, 1) * c1 - a.at(1, 2) * c0;
    inverse.at(3, 1) = a.at(0, 0) * c3 - a.at(0, 1) * c1 + a.at(0, 2) * c0;
    inverse.at(3, 2) = -a.at(3, 0) * s3 + a.at(3, 1) * s1 - a.at(3, 2) * s0;
    inverse.at(3, 3) = a.at(2, 0) * s3 - a.at(2, 1) * s1 + a.at(2, 2) * s0;

    const double invDet = 1.0 / det;
    for (double &element : inverse.elements)
        element *= invDet;
    out = inverse;
    return true;
}

// Uses q as given, without normalising it, so only a unit quaternion yields a pure rotation. For a
// quarter turn about z, z = w = sqrt(0.5): the first row becomes 0, -1, 0 and the second 1, 0, 0,
// which takes (1, 0, 0) to (0, 1, 0).
void Matrix4d::makeRotationFromQuaternion(const Quaternion &q)
{
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    const double w = q.w;
    set(1.0 - 2.0 * (y * y + z * z), 2.0 * (x * y - z * w), 2.0 * (x * z + y * w), 0.0,
        2.0 * (x * y + z * w), 1.0 - 2.0 * (x * x + z * z), 2.0 * (y * z - x * w), 0.0,
        2.0 * (x * z - y * w), 2.0 * (y * z + x * w), 1.0 - 2.0 * (x * x + y * y), 0.0,
        0.0, 0.0, 0.0, 1.0);
}

void Matrix4d::compose(const Vector3d &position, const Quaternion &q, const Vector3d &scale)
{
    makeRotationFromQuaternion(q);
    const double factors[3] = {scale.x, scale.y, scale.z};
    // Scaling the columns multiplies by the scale matrix on the right, so scale acts on a point
    // before the rotation. Scaling rows instead would stretch along the parent's axes.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 4; ++row)
            at(row, column) *= factors[column];
    at(0, 3) = position.x;
    at(1, 3) = position.y;
    at(2, 3) = position.z;
}

void Matrix4d::composeAboutPivot(const Vector3d &pivot, const Vector3d &position,
                                 const Quaternion &q, const Vector3d &scale)
{
    // T(position) R, then the translation column less R (S pivot), then the
    // columns scaled: position + R S p - R S pivot.
    makeRotationFromQuaternion(q);
    // The pivot is scaled here because the columns of the matrix are still pure rotation at this
    // stage. Moving the column scaling above the next loop would apply the scale to the pivot
    // twice.
    const Vector3d scaledPivot(scale.x * pivot.x, scale.y * pivot.y, scale.z * pivot.z);
    for (int row = 0; row < 3; ++row) {
        const double rotated = at(row, 0) * scaledPivot.x + at(row, 1) * scaledPivot.y
                               + at(row, 2) * scaledPivot.z;
        const double translation = row == 0 ? position.x : row == 1 ? position.y : position.z;
        // With no rotation, scale 2, pivot x 10 and position x 100, this gives 100 - 20 = 80; the
        // pivot then maps to 2 * 10 + 80 = 100, the position.
        at(row, 3) = translation - rotated;
    }
    const double factors[3] = {scale.x, scale.y, scale.z};
    for (int column = 0; column < 3; ++column) {
        // A factor of 1 would leave the column as it is, so the multiplications are skipped.
        if (factors[column] == 1.0)
            continue;
        for (int row = 0; row < 4; ++row)
            at(row, column) *= factors[column];
    }
}

Matrix4d Matrix4d::screenMatrix(double width, double height)
{
    Matrix4d screen(false);
    // For 1920 x 1080 the corner (0, 0) goes to (-960, 540) and the middle (960, 540) to the
    // origin.
    screen.set(1.0, 0.0, 0.0, -width / 2.0,
               0.0, -1.0, 0.0, height / 2.0,
               0.0, 0.0, -1.0, 0.0,
               0.0, 0.0, 0.0, 1.0);
    return screen;
}

void Matrix4d::makePerspective(double left, double right, double bottom, double top,
                               double zNear, double zFar)
{
    // Only seven elements are assigned below, so the rest must be cleared first, including element
    // (3, 3), which is 1 in an identity matrix.
    elements = {};
    at(0, 0) = 2.0 * zNear / (right - left);
    at(1, 1) = 2.0 * zNear / (top - bottom);
    at(0, 2) = (right + left) / (right - left);
    at(1, 2) = (top + bottom) / (top - bottom);
    // Each pair of opposite planes must differ, as their differences are divisors. With zNear 1
    // and zFar 3 this is -2 and the next element -3: z = -1 gives -1 / 1 = -1 and z = -3 gives 3 /
    // 3 = 1 after the division by w.
    at(2, 2) = -(zFar + zNear) / (zFar - zNear);
    at(2, 3) = -2.0 * zFar * zNear / (zFar - zNear);
    // Makes the resulting w equal to -z, the divisor that projectPoint applies.
    at(3, 2) = -1.0;
}

void Matrix4d::translateLocal(double x, double y, double z)
{
    // Only the last column changes, by the first three columns weighted with x, y and z. A matrix
    // that scales by 2 therefore moves by 10 for x = 5. Row 3 is included so that the product also
    // holds for projection matrices.
    for (int row = 0; row < 4; ++row)
        at(row, 3) += x * at(row, 0) + y * at(row, 1) + z * at(row, 2);
}

void Matrix4d::transform(Vector4d &out, const Vector4d &v) const
{
    // Computed aside so that out may be v.
    const Vector4d result(
        at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
        at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
        at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
        at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w);
    out = result;
}

void Matrix4d::transformPoint(Vector3d &out, const Vector3d &p) const
{
    Vector4d result;
    transform(result, Vector4d(p.x, p.y, p.z, 1.0));
    out = result.xyz();
}

bool Matrix4d::projectPoint(Vector3d &out, const Vector3d &p) const
{
    Vector4d result;
    transform(result, Vector4d(p.x, p.y, p.z, 1.0));
    // Tested before out is touched; isfinite also rejects NaN. A negative w passes and is divided
    // by like a positive one.
    if (result.w == 0.0 || !std::isfinite(result.w))
        return false;
    // A result of (4, 2, 6, 2) becomes (2, 1, 3).
    const double inverseW = 1.0 / result.w;
    out.set(result.x * inverseW, result.y * inverseW, result.z * inverseW);
    return true;
}

} // namespace Orvyn
