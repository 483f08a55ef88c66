// Composition cameras a mesh effect cannot see its mesh through as usual:
// standing in the plane of the mesh's centre, at the centre itself, out at
// the edge of the double range, or zoomed beyond any picture. Each must
// give a defined picture, its points that cannot be projected left out.
// These are the cameras qxrender's --camera-position, --camera-target and
// --camera-zoom make, and one built by hand.
#pragma once

#include "host/CompositionCamera.hpp"

#include <ostream>
#include <vector>

namespace Orvyn::Testing {

struct DegenerateCamera {
    const char *name;
    Host::HostCamera camera;
    // The camera sees from the mesh's centre (the layer's, unmoved), looking
    // away from the viewer; otherwise an unmoved mesh of the layer's size
    // lies out of its sight or cannot be projected through it.
    bool atTheCentre = false;
    friend void PrintTo(const DegenerateCamera &c, std::ostream *os) { *os << c.name; }
};

// For a width x height layer as large as its composition.
std::vector<DegenerateCamera> degenerateCameras(int width, int height);

} // namespace Orvyn::Testing
