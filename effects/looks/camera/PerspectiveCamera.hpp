// The camera through which the mesh effects draw: a perspective projection
// and a view matrix, taken from the host composition's camera at the
// effect's current time.
//
// Mesh space has its origin at the centre of the view, x to the right, y up,
// z towards the viewer, in full-resolution pixels. An unrotated host camera
// standing its image-plane distance in front of the composition's centre
// shows the plane z = 0 at one unit per composition pixel.
#pragma once

#include "framework/math/Matrix4d.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn {

class PerspectiveCamera {
public:
    // Identity matrices, the given lens and a 1920 x 1080 view until the
    // first import.
    PerspectiveCamera(double fov, double aspect, double near, double far);

    const Matrix4d &projectionMatrix() const { return projectionMatrix_; }
    const Matrix4d &viewMatrix() const { return viewMatrix_; }
    const Matrix4d &worldMatrix() const { return worldMatrix_; }
    const Matrix4d &hostMatrix() const { return hostMatrix_; }
    double fov() const { return fov_; }
    double aspect() const { return aspect_; }
    double near() const { return near_; }
    double far() const { return far_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // Whether a host camera was ever taken: before that the view is the
    // identity, which shows nothing a mesh effect means to draw.
    bool imported() const { return imported_; }

    // The projection from fov, aspect, near and far: a symmetric frustum.
    void updateProjection();

    // Asks the host for its camera at in_data's current time; `width` and
    // `height` are the effect's full-resolution layer size. Raises 13 when
    // "AEGP PF Interface Suite" is refused. A query the host answers with an
    // error changes nothing here and its error is returned.
    PF_Err importHostCamera(PF_InData &in_data, int width, int height);
    // The second half: the host camera at composition time `compTime`.
    PF_Err applyHostCameraMatrix(PF_InData &in_data, int width, int height, const A_Time &compTime);

    // Takes a host camera: its matrix (row vectors, camera to composition
    // space), the distance to its image plane and that plane's size.
    void applyHostCamera(const A_Matrix4 &matrix, double distance, int planeWidth, int planeHeight, int width,
                         int height);

private:
    Matrix4d projectionMatrix_;
    Matrix4d hostMatrix_;
    Matrix4d worldMatrix_;
    Matrix4d viewMatrix_;
    double fov_;
    double near_;
    double far_;
    double aspect_;
    double width_ = 1920.0;
    double height_ = 1080.0;
    bool imported_ = false;
};

} // namespace Orvyn
