// How far from its origin each shape function can fall below a distance:
// the bound an effect needs to leave out pixels that a shape, with an edge
// of some width around it, cannot reach.
#pragma once

namespace Orvyn::Shapes {

// Every point at which shapeFunc of `shapeType` (the 1-based value of the
// menus), with these sizes, is below `distance` (0 or more) lies closer to
// the origin than the radius returned, in exact arithmetic: callers that
// compare against it in floats add room for rounding. The bound holds for
// negative sizes too, and for the regular polygons, whose distance outside
// is to the nearest side's line; it is reached at their corners. Infinity
// for a value without a shape.
double reachRadius(int shapeType, double size1, double size2, double distance);

} // namespace Orvyn::Shapes
