#include "DegenerateCameras.hpp"

namespace Orvyn::Testing {

std::vector<DegenerateCamera> degenerateCameras(int width, int height)
{
    const Host::CompPoint centre{width / 2.0, height / 2.0, 0.0};
    const double zoom = Host::defaultZoom(width);
    // A hundred pixels to the left of the centre, looking the way the
    // default camera does: the centre lies in the plane of its lens.
    const Host::CompPoint beside{centre.x - 100.0, centre.y, 0.0};
    // Unturned, out at the edge of the double range: its axes are whole, but
    // no point is anywhere near it.
    Host::HostCamera far = Host::defaultCamera(width, height);
    for (int axis = 0; axis < 3; ++axis)
        far.matrix.mat[3][axis] = 1e308;
    return {
        {"InTheCentresPlane", Host::cameraLookingAt(beside, {beside.x, beside.y, 100.0}, zoom, width, height)},
        {"AtTheCentre", Host::cameraLookingAt(centre, centre, zoom, width, height), true},
        // Looking back at the centre from there, the direction overflows and
        // leaves the camera no axes: a camera matrix without an inverse, for
        // which the view is taken as it is, from the centre.
        {"LookingBackFromTheEdgeOfTheDoubleRange",
         Host::cameraLookingAt({1e308, 1e308, 1e308}, centre, zoom, width, height), true},
        {"FarAlongItsOwnAxes", far},
        {"ZoomedBeyondAnyPicture", Host::cameraLookingAt({centre.x, centre.y, -zoom}, centre, 1e300, width, height)},
    };
}

} // namespace Orvyn::Testing
