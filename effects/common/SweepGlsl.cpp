#include "effects/common/SweepGlsl.hpp"

#include "effects/common/LinearTransitionGlsl.hpp"

namespace Orvyn {

namespace {

constexpr const char *kSweepUniforms = R"(
uniform float angle;
uniform vec2 startPoint;
uniform vec4 corner;
uniform vec4 corner2;
const float degreesToRadiansFactor = 0.017453292519943;
)";

// The distance is unsigned: that is enough because the start corner keeps
// the whole frame on one side of the line.
constexpr const char *kSweepAt = R"(
struct Sweep {
    vec2 on;
    float maxDist;
    float dist;
};

Sweep sweepAt(vec2 p)
{
    Sweep s;
    s.on = rotate(angle * degreesToRadiansFactor) * vec2(0.0, 1.0);
    s.maxDist = pointToLineLength(corner.xy, vec2(0.0), s.on) + pointToLineLength(corner.zw, vec2(0.0), s.on);
    s.dist = pointToLineLength(p, startPoint, startPoint + s.on);
    return s;
}
)";

} // namespace

std::string sweepGlsl()
{
    return std::string(kSweepUniforms) + kRotateGlsl + pointToLineGlsl("pointToLineLength") + kSweepAt;
}

} // namespace Orvyn
