// QX Fill worked out on the CPU in double precision: the gradient parameter
// of each fill type, the stops' colour at that parameter, and the blend of
// the fill onto a layer pixel, all in straight colour.
#pragma once

#include "OutputModel.hpp"

#include <vector>

namespace Orvyn::Testing {

struct Point2 {
    double x = 0;
    double y = 0;
};

// A stop as the user sets it: position 0..1, colour, and opacity as alpha.
struct ModelStop {
    double position = 0;
    StraightColour colour;
};

enum class ModelBlend { Normal, Multiply, Add, Screen, Overlay, Replace };

// t at pixel centre p: along start -> end (0 at start, 1 at end, not clamped).
double linearT(Point2 start, Point2 end, Point2 p);
// t from the focal point (0) to the circle about centre (1, and beyond).
double radialT(Point2 centre, Point2 focal, double radius, Point2 p);
// The turn from the +x side of centre towards +y, in [0, 1).
double sweepT(Point2 centre, Point2 p);

// The focal point "Focal Offset Angle" and "Focal Offset Distance" (0..1)
// give: distance x radius to the right of centre (one pixel less at 100 %),
// turned by the angle, counter-clockwise with y up.
Point2 focalPoint(Point2 centre, double radius, double degrees, double distance);

// The stops' colour at t: sorted by position (a later stop at a shared
// position wins), held before the first and after the last, eased with
// smoothstep between neighbours.
StraightColour stopColour(std::vector<ModelStop> stops, double t);

// The fill on a layer pixel: the blend of the two colours mixed into the
// layer's colour by the fill's opacity, the layer's alpha unchanged;
// "Replace" is the fill's colour, its alpha scaled by the layer's.
StraightColour blendOnto(const StraightColour &layer, const StraightColour &fill, ModelBlend mode);

} // namespace Orvyn::Testing
