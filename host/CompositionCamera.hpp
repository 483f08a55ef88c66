// The composition camera the host reports to effects that draw in 3-D
// ("AEGP PF Interface Suite" AEGP_GetEffectCameraMatrix), and the cameras a
// test or qxrender sets up.
//
// Composition space has its origin at the top left of the composition, x to
// the right, y down and z away from the viewer. The camera matrix maps
// camera space to composition space for row vectors: rows 0 to 2 are the
// camera's x, y and z axes (z is where it looks), row 3 its position.
#pragma once

#include "hostapi/hostapi.h"

#include <functional>

namespace Orvyn::Host {

struct HostCamera {
    A_Matrix4 matrix{};            // row-major, row vectors, translation in row 4
    A_FpLong distanceToImagePlane = 0;
    A_short planeWidth = 0;
    A_short planeHeight = 0;
};

// A camera as a function of composition time.
using CameraAtTime = std::function<HostCamera(const A_Time &compTime)>;

struct CompPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The zoom of the host's default camera for a composition `width` pixels
// wide: the image plane spans the composition at a horizontal angle of view
// of a standard lens (50 mm focal length on a 36 mm wide frame).
double defaultZoom(int width);

// The camera the host gives a composition that has none: unrotated,
// `defaultZoom(width)` in front of the composition's centre, the image plane
// the composition's size.
HostCamera defaultCamera(int width, int height);

// A camera at `position` looking at `pointOfInterest` with the composition's
// y (down) as its down direction, its image plane `zoom` in front of it and
// `width` x `height` pixels large. Looking straight up or down, its x axis is
// the composition's.
HostCamera cameraLookingAt(const CompPoint &position, const CompPoint &pointOfInterest, double zoom, int width,
                           int height);

} // namespace Orvyn::Host
