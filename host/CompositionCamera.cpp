/*
 * Builds a camera matrix and image plane from a position and a point to look at. The axes follow
 * the composition, with y down and z away from the viewer. The default camera goes through the
 * same path, centred on the layer.
 */
#include "host/CompositionCamera.hpp"

#include <cmath>

namespace Orvyn::Host {
namespace {

CompPoint minus(const CompPoint &a, const CompPoint &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

CompPoint cross(const CompPoint &a, const CompPoint &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const CompPoint &v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

CompPoint normalised(const CompPoint &v)
{
    const double l = length(v);
    return {v.x / l, v.y / l, v.z / l};
}

void setRow(A_Matrix4 &m, int row, const CompPoint &v, double w)
{
    m.mat[row][0] = v.x;
    m.mat[row][1] = v.y;
    m.mat[row][2] = v.z;
    m.mat[row][3] = w;
}

} // namespace

double defaultZoom(int width) { return width * 50.0 / 36.0; }

HostCamera defaultCamera(int width, int height)
{
    // The camera stands back by exactly the zoom, so the plane z = 0 falls on the image plane. A
    // width of 720 gives 1000.
    const double zoom = defaultZoom(width);
    return cameraLookingAt({width / 2.0, height / 2.0, -zoom}, {width / 2.0, height / 2.0, 0.0}, zoom, width,
                           height);
}

HostCamera cameraLookingAt(const CompPoint &position, const CompPoint &pointOfInterest, double zoom, int width,
                           int height)
{
    CompPoint forward{0.0, 0.0, 1.0};
    const CompPoint towards = minus(pointOfInterest, position);
    // With both points equal there is no direction to normalise, so the view stays along +z.
    if (length(towards) > 0.0)
        forward = normalised(towards);
    const CompPoint down{0.0, 1.0, 0.0};
    CompPoint right = cross(down, forward);
    // Looking straight up or down makes the cross product vanish; the x axis then stands in.
    right = length(right) > 1e-12 ? normalised(right) : CompPoint{1.0, 0.0, 0.0};
    const CompPoint cameraDown = cross(forward, right);

    HostCamera camera;
    setRow(camera.matrix, 0, right, 0.0);
    setRow(camera.matrix, 1, cameraDown, 0.0);
    setRow(camera.matrix, 2, forward, 0.0);
    setRow(camera.matrix, 3, position, 1.0);
    camera.distanceToImagePlane = zoom;
    camera.planeWidth = static_cast<A_short>(width);
    camera.planeHeight = static_cast<A_short>(height);
    return camera;
}

} // namespace Orvyn::Host
