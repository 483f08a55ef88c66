// The sweep that Slicer and Linear Wipe measure every pixel against: a
// straight line at an angle, starting at the frame corner from which the
// whole frame lies ahead of it, and the frame's extent across it.
//
// Positions are pixels of gl_FragCoord: origin at the bottom-left of the
// framebuffer, y up. Framebuffer row 0 holds the host's top row, so the GL
// "top" edge (y = h) is the host image's bottom row.
//
// The host side sets three uniforms (sweepCorners below):
//
//   startPoint  vec2  the corner the sweep starts from
//   corner      vec4  two opposite corners (xy, zw) whose distances from a
//                     line through the origin along the sweep line add up
//                     to the frame's extent across it
//   corner2     vec4  the other two corners; xy is where the second axis
//                     of Linear Wipe's block grid is measured from
//
// The shader side (SweepGlsl.hpp) turns them and the raw `angle` uniform
// into the direction of the line, the extent and each pixel's distance.
#pragma once

#include "framework/gl/OpenglShader.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/math/Vector2f.hpp"

#include <array>

namespace Orvyn {

struct SweepCorners {
    Vector2f startPoint;
    std::array<float, 4> corner{};
    std::array<float, 4> corner2{};
};

// By the quarter turn of `degrees` (reduced as reduceDegrees does, so a
// remainder that rounds to a full turn counts as 0), for a w x h frame:
//
//   [0, 90)     start (0, h)   corner (w, 0, 0, h)   corner2 (0, 0, w, h)
//   [90, 180)   start (w, h)   corner (0, 0, w, h)   corner2 (w, 0, 0, h)
//   [180, 270)  start (w, 0)   corner (w, 0, 0, h)   corner2 (0, 0, w, h)
//   [270, 360)  start (0, 0)   corner (0, 0, w, h)   corner2 (w, 0, 0, h)
SweepCorners sweepCorners(double degrees, float width, float height);

// Sets the sweep's uniforms on `program` (current) for `degrees` and a
// frame of `viewSize` pixels: "angle" (degrees, as given), "startPoint",
// "corner" and "corner2". Every angle sets all four, so nothing is left from
// an earlier render.
void setSweepUniforms(OpenglShader &program, double degrees, const Vector2d &viewSize);

} // namespace Orvyn
