#include "effects/looks/camera/PerspectiveCamera.hpp"

#include "hostapi/suite_holder.hpp"

#include <cmath>

namespace Orvyn {
namespace {

// Half a degree in radians, and 360 / pi (twice the half angle, in degrees).
constexpr double kHalfDegree = 0.0087266462599715;
constexpr double kTwiceRadiansToDegrees = 114.59155902616465;

// Clip distances of every imported camera: from just in front of the lens to
// far beyond any composition.
constexpr double kNear = 1.0;
constexpr double kFar = 200000.0;

} // namespace

PerspectiveCamera::PerspectiveCamera(double fov, double aspect, double near, double far)
    : fov_(fov), near_(near), far_(far), aspect_(aspect)
{
    updateProjection();
}

void PerspectiveCamera::updateProjection()
{
    const double top = near_ * std::tan(fov_ * kHalfDegree);
    const double fullWidth = 2.0 * top * aspect_;
    const double left = -0.5 * fullWidth;
    projectionMatrix_.makePerspective(left, left + fullWidth, -top, top, near_, far_);
}

PF_Err PerspectiveCamera::importHostCamera(PF_InData &in_data, int width, int height)
{
    SuiteHolder<AEGP_PFInterfaceSuite1> suite(in_data.pica_basicP);
    A_Time compTime{};
    const A_Err error = suite->AEGP_ConvertEffectToCompTime(in_data.effect_ref, in_data.current_time,
                                                            in_data.time_scale, &compTime);
    if (error != PF_Err_NONE)
        return error;
    return applyHostCameraMatrix(in_data, width, height, compTime);
}

PF_Err PerspectiveCamera::applyHostCameraMatrix(PF_InData &in_data, int width, int height, const A_Time &compTime)
{
    SuiteHolder<AEGP_PFInterfaceSuite1> suite(in_data.pica_basicP);
    A_Matrix4 matrix{};
    A_FpLong distance = 0.0;
    A_short planeWidth = 0;
    A_short planeHeight = 0;
    const A_Err error = suite->AEGP_GetEffectCameraMatrix(in_data.effect_ref, &compTime, &matrix, &distance,
                                                          &planeWidth, &planeHeight);
    if (error != PF_Err_NONE)
        return error;
    applyHostCamera(matrix, distance, planeWidth, planeHeight, width, height);
    return PF_Err_NONE;
}

void PerspectiveCamera::applyHostCamera(const A_Matrix4 &matrix, double distance, int planeWidth, int planeHeight,
                                        int width, int height)
{
    // The layer's size sets the lens: the vertical angle of view spans the
    // layer's height at the image plane.
    width_ = width;
    height_ = height;
    aspect_ = width_ / height_;
    near_ = kNear;
    far_ = kFar;
    // An image plane at the lens itself (a distance of 0) is a view of half
    // a turn across, not a division by zero.
    fov_ = (distance != 0.0 ? std::atan(height_ * 0.5 / distance) : std::atan2(height_ * 0.5, distance))
           * kTwiceRadiansToDegrees;
    updateProjection();

    // The host's row-vector matrix, read in memory order as columns, is the
    // same transform for column vectors.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            hostMatrix_.at(r, c) = matrix.mat[c][r];

    // Into mesh space: composition space (top-left origin, y down) on both
    // sides of the camera's placement.
    Matrix4d screen = Matrix4d::screenMatrix(planeWidth, planeHeight);
    screen.multiply(hostMatrix_, worldMatrix_);
    screen.invert(screen);
    worldMatrix_.multiply(screen, worldMatrix_);
    // The camera's y axis points down the composition; flipped, mesh +y
    // comes out at the top of the host's image (host row 0 is GL row 0).
    for (int r = 0; r < 3; ++r)
        worldMatrix_.at(r, 1) = -worldMatrix_.at(r, 1);
    worldMatrix_.translateLocal(-planeWidth / 2.0, -planeHeight / 2.0, 0.0);
    worldMatrix_.invert(viewMatrix_);
    imported_ = true;
}

} // namespace Orvyn
