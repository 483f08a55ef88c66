// Euler angles and the rotation quaternion built from them.
#pragma once

namespace Orvyn {

// Three angles in radians and the order in which their axis rotations are
// combined: for "XYZ" the rotation is Rx(x) Ry(y) Rz(z), so z acts first on a
// point.
struct Euler {
    static constexpr int orderNone = 0;
    static constexpr int orderXYZ = 1;
    static constexpr int orderYZX = 2;
    static constexpr int orderZXY = 3;
    static constexpr int orderXZY = 4;
    static constexpr int orderYXZ = 5;
    static constexpr int orderZYX = 6;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int order = orderXYZ;

    constexpr Euler(double xAngle, double yAngle, double zAngle, int orderCode)
        : x(xAngle), y(yAngle), z(zAngle), order(orderCode)
    {
    }

    // An order of 0 keeps the current one, so angles can be replaced alone.
    constexpr void set(double xAngle, double yAngle, double zAngle, int orderCode)
    {
        x = xAngle;
        y = yAngle;
        z = zAngle;
        if (orderCode != orderNone)
            order = orderCode;
    }
};

struct Quaternion {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    // The identity rotation.
    constexpr Quaternion() = default;
    constexpr Quaternion(double xValue, double yValue, double zValue, double wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    // The rotation of the Euler angles, worked out in single precision. Order
    // 0 gives (0, 0, 0, 0), whose rotation matrix is the identity; an order
    // code outside 0..6 leaves the quaternion as it was.
    void setFromEuler(const Euler &euler);
};

} // namespace Orvyn
