// The GLSL side of the sweep (SweepGeometry.hpp sets its corner uniforms).
// Paste sweepGlsl() after the #version line; it declares
//
//   uniform float angle       the sweep angle in degrees, as the host gave it
//   uniform vec2 startPoint, uniform vec4 corner, uniform vec4 corner2
//   const float degreesToRadiansFactor
//   mat2 rotate(float a)      columns (cos a, -sin a) and (sin a, cos a)
//   float pointToLineLength(vec2 P, vec2 P0, vec2 P1)
//   Sweep sweepAt(vec2 p)     the sweep at pixel position p:
//       on       (sin a, cos a), the direction of the sweep line
//       maxDist  the frame's extent across the line: w |cos a| + h |sin a|
//       dist     p's distance from the line through startPoint, 0 at that
//                corner and maxDist at the far side
//
// The direction comes from the raw angle, the corners from its reduction to
// one turn: the two agree because a whole turn changes neither.
#pragma once

#include <string>

namespace Orvyn {

std::string sweepGlsl();

} // namespace Orvyn
