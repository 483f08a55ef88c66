// The linear and dissolve transition that Tile Mosaic and Pattern Grid
// share: a straight boundary swept across the layer at an angle, with an
// optional feather band behind it, and the seeded hash that picks tiles or
// cells at random.
//
// The host side sets five uniforms on the effect's program:
//
//   linearTransitionAngle       float  the sweep angle in radians
//   linearTransitionStartPoint  vec2   the layer corner the sweep starts from
//   linearTransitionCorner      vec4   two corners (xy, zw) whose distances
//                                      across the sweep add up to the
//                                      layer's extent along it
//   dissolveTransitionPercent   float  the progress, 0 to 1
//   dissolveFeather             float  the feather band, render pixels
//
// Coordinates are pixels of the pass: x from 0 to W across the layer, y
// from 0 to H along its rows (row 0 on top, as uploaded). The sweep
// advances along (cos a, sin a); at 0 degrees it starts on the x = 0 edge,
// at 90 on the y = 0 edge.
//
// The shader side (LinearTransitionGlsl.hpp) turns the uniforms into the
// distance of a point from the start line and the layer's extent.
#pragma once

#include "framework/gl/OpenglShader.hpp"
#include "framework/math/Vector2f.hpp"

namespace Orvyn {

// The start corner and the corner pair of a sweep.
struct LinearTransitionCorners {
    Vector2f startPoint;
    Vector2f firstCorner;  // linearTransitionCorner.xy
    Vector2f secondCorner; // linearTransitionCorner.zw
};

// By the quarter turn of `degrees` (reduced as reduceDegrees does), for a
// W x H layer:
//
//   [0, 90)     start (0, 0)   corners (0, 0), (W, H)
//   [90, 180)   start (W, 0)   corners (W, 0), (0, H)
//   [180, 270)  start (W, H)   corners (0, 0), (W, H)
//   [270, 360)  start (0, H)   corners (W, 0), (0, H)
//
// The start is the corner from which the whole layer lies ahead of the
// sweep line; the pairs alternate so that their distances across the line
// always add up to W |cos a| + H |sin a|.
LinearTransitionCorners linearTransitionCorners(double degrees, float width, float height);

// What one frame's transition is, in the units of the uniforms.
struct LinearTransition {
    // The sweep angle, degrees. The angle uniform is made from it as given
    // (several turns are the same rotation); the corners from its
    // reduction.
    double angleDegrees = 0.0;
    double progress = 0.0; // 0 to 1
    double feather = 0.0;  // render pixels
};

// Sets all five uniforms on `program` (current) for a W x H layer. Every
// frame sets every one of them, so nothing is left from an earlier frame
// or a layer of another size.
void setLinearTransitionUniforms(OpenglShader &program, const LinearTransition &transition, float width,
                                 float height);

} // namespace Orvyn
