/*
 * Builds GLSL functions as text, splicing in names and constants chosen by the caller. The pieces
 * call one another by those names, so the distance function must be pasted under the same name
 * that linearSweepGlsl is given, and before it.
 */
#include "effects/common/LinearTransitionGlsl.hpp"

namespace Orvyn {

std::string pointToLineGlsl(std::string_view name)
{
    std::string glsl = "\nfloat ";
    glsl += name;
    glsl += R"((vec2 P, vec2 P0, vec2 P1)
{
    vec2 v = P1 - P0;
    vec2 w = P - P0;
    float b = dot(w, v) / dot(v, v);
    return distance(P, P0 + b * v);
}
)";
    return glsl;
}

std::string linearSweepGlsl(std::string_view distanceName)
{
    const std::string d(distanceName);
    // The extent measures both corners from a line through the origin. At angle 0 on a 100 x 50
    // layer the line is vertical: (0, 0) gives 0 and (100, 50) gives 100.
    return R"(
vec2 linearSweepDirection()
{
    return rotate(-linearTransitionAngle) * vec2(0.0, 1.0);
}

float linearSweepExtent()
{
    vec2 on = linearSweepDirection();
    return )" + d + R"((linearTransitionCorner.xy, vec2(0.0), on) + )" +
           d + R"((linearTransitionCorner.zw, vec2(0.0), on);
}

float linearSweepDistance(vec2 c)
{
    return )" + d + R"((c, linearTransitionStartPoint, linearTransitionStartPoint + linearSweepDirection());
}
)";
}

std::string seededRandomGlsl(std::string_view name, std::string_view k, std::string_view seedUniform)
{
    // fract keeps the offset below 0.07; with k 0.5, seeds 1 and 3 both give 0.035.
    return "\nfloat " + std::string(name) + "(vec2 co)\n{\n    return nrand(co + 0.07 * fract(" + std::string(k) +
           " * " + std::string(seedUniform) + "));\n}\n";
}

std::string seededRandomGlsl(std::string_view name, std::string_view k)
{
    return "\nfloat " + std::string(name) + "(vec2 co, float s)\n{\n    return nrand(co + 0.07 * fract(" +
           std::string(k) + " * s));\n}\n";
}

} // namespace Orvyn
