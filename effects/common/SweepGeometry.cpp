/*
 * Chooses the corners of an angled sweep by quarter turn and uploads them beside the raw angle,
 * from which the shader derives the line's direction.
 */
#include "effects/common/SweepGeometry.hpp"

#include "effects/common/SweepAngle.hpp"

namespace Orvyn {

SweepCorners sweepCorners(double degrees, float w, float h)
{
    // The two diagonals of the frame, each as (first corner, second corner).
    const std::array<float, 4> rising{w, 0.0f, 0.0f, h};
    const std::array<float, 4> falling{0.0f, 0.0f, w, h};
    // With y up, the sweep advances along (cos a, -sin a). At 45 degrees that is right and down,
    // so it must start at (0, h) to keep the whole frame ahead of it.
    switch (quarterTurnOf(reduceDegrees(degrees))) {
    case 0:
        return {{0.0f, h}, rising, falling};
    case 1:
        return {{w, h}, falling, rising};
    case 2:
        return {{w, 0.0f}, rising, falling};
    default:
        return {{0.0f, 0.0f}, falling, rising};
    }
}

void setSweepUniforms(OpenglShader &program, double degrees, const Vector2d &viewSize)
{
    const SweepCorners corners =
        sweepCorners(degrees, static_cast<float>(viewSize.x), static_cast<float>(viewSize.y));
    program.setUniform1f("angle", static_cast<float>(degrees));
    program.setUniform2f("startPoint", corners.startPoint);
    const auto &c = corners.corner;
    program.setUniform4f("corner", c[0], c[1], c[2], c[3]);
    const auto &c2 = corners.corner2;
    program.setUniform4f("corner2", c2[0], c2[1], c2[2], c2[3]);
}

} // namespace Orvyn
