// A CPU model of what the mesh effects should show: mesh points placed by
// the effect's position, rotation and scale, seen through a host camera as a
// pinhole sees them, and the outline of what they cover checked against a
// rendered picture.
#pragma once

#include "host/CompositionCamera.hpp"
#include "host/World.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Orvyn::Testing {

struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Host pixels: x from the left edge, y from the top edge (pixel (i, j) has
// its centre at (i + 0.5, j + 0.5)).
struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;
};

// The effects' placement: scale, then the rotations about x, y and z in
// degrees (z acting first), then the translation.
struct Placement {
    Point3 position;
    Point3 rotationDegrees;
    Point3 scale{1.0, 1.0, 1.0};
};

Point3 place(const Placement &placement, const Point3 &p);

// Mesh space has its origin at the centre of a width x height layer (as
// large as its composition), y up and z towards the default camera. The
// camera's rows are its axes in composition space (y down, z away from the
// viewer), its fourth row its position; a point at depth d in front of it
// lands `zoom` x offset / d from the image centre.
ScreenPoint project(const Host::HostCamera &camera, int width, int height, const Point3 &meshPoint);

// A polygon round the whole of a width x height picture, with room to spare.
std::vector<ScreenPoint> wholePicture(int width, int height);

// The convex hull of the points, anticlockwise in screen terms.
std::vector<ScreenPoint> convexHull(std::vector<ScreenPoint> points);

// Every pixel whose centre lies deeper than `margin` inside the convex
// polygon is opaque, every one further than `margin` outside it is fully
// transparent; the band in between is the anti-aliased edge.
::testing::AssertionResult coverageIs(const Host::World &picture, const std::vector<ScreenPoint> &polygon,
                                      double margin = 1.5);

// Every pixel whose centre lies deeper than `margin` inside the convex
// polygon is exactly `colour`: what a surface shows where nothing may cover
// it. Fails when the polygon covers no pixel centre of the picture.
::testing::AssertionResult interiorIs(const Host::World &picture, const std::vector<ScreenPoint> &polygon,
                                      const Host::PixelValue &colour, double margin = 1.5);

// Every pixel is fully transparent.
::testing::AssertionResult isEmpty(const Host::World &picture);

// Every pixel fully opaque in `part` (a picture of part of a mesh alone) is
// fully opaque in `whole` (the same with more drawn): what else is drawn may
// cover the part, never cut holes in it. Fails when the part covers fewer
// than `atLeast` pixels.
::testing::AssertionResult keepsCovered(const Host::World &whole, const Host::World &part, int atLeast = 100);

} // namespace Orvyn::Testing
