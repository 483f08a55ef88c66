/*
 * Turns a sweep's angle, progress and feather into uniforms for the shader. The setter first gets
 * the start corner and the measuring pair from linearTransitionCorners, which looks only at the
 * quarter turn of the reduced angle, then sends them with the angle in radians.
 */
#include "effects/common/LinearTransition.hpp"

#include "effects/common/SweepAngle.hpp"
#include "framework/math/Angles.hpp"

namespace Orvyn {

LinearTransitionCorners linearTransitionCorners(double degrees, float width, float height)
{
    const Vector2f origin{0.0f, 0.0f};
    const Vector2f right{width, 0.0f};
    const Vector2f bottom{0.0f, height};
    const Vector2f opposite{width, height};
    // quarterTurnOf returns 0 to 3, so default stands for quarter 3. For example, -90 reduces to
    // 270 and the sweep starts at (0, height).
    switch (quarterTurnOf(reduceDegrees(degrees))) {
    case 0:
        return {origin, origin, opposite};
    case 1:
        return {right, right, bottom};
    case 2:
        return {opposite, origin, opposite};
    default:
        return {bottom, right, bottom};
    }
}

void setLinearTransitionUniforms(OpenglShader &program, const LinearTransition &transition, float width,
                                 float height)
{
    const LinearTransitionCorners corners = linearTransitionCorners(transition.angleDegrees, width, height);
    program.setUniform1f("linearTransitionAngle", static_cast<float>(transition.angleDegrees * degreesToRadians));
    program.setUniform2f("linearTransitionStartPoint", corners.startPoint);
    program.setUniform4f("linearTransitionCorner", corners.firstCorner.x, corners.firstCorner.y,
                         corners.secondCorner.x, corners.secondCorner.y);
    program.setUniform1f("dissolveTransitionPercent", static_cast<float>(transition.progress));
    program.setUniform1f("dissolveFeather", static_cast<float>(transition.feather));
}

} // namespace Orvyn
