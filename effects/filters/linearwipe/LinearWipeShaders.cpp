#include "effects/filters/linearwipe/LinearWipeShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/SweepGlsl.hpp"

namespace Orvyn::LinearWipe {

namespace {

constexpr const char *kHead = R"(
uniform sampler2D t0;
uniform float completion;
uniform float feather;
uniform float featherSize;
uniform vec2 viewSize;
out vec4 colourOut;
)";

// The front D lies (maxDist + feather) x completion from the start line:
// nothing is wiped at 0 and everything, feather band included, at 1. The
// band before the front ramps from 0 (wiped) to 1 (kept). With no feather
// the ramp's two edges meet, where smoothstep is undefined: it is the step
// it tends to.
constexpr const char *kCommon = R"(
void transition(vec2 center, float maxDist, float dist);

float wipeFront(float maxDist)
{
    return (maxDist + feather) * completion;
}

float featherRamp(float front, float x)
{
    return feather > 0.0 ? smoothstep(front - feather, front, x) : step(front, x);
}

// Where along the sweep a band or cell of featherSize shrinks: at its
// centre. The last one may have its centre at or beyond the far side, where
// the front at 100 % (maxDist + feather) would still leave it drawn: it
// shrinks at the middle of what of it lies inside the frame, which the
// front passes before the end.
float shrinkPosition(float centre, float maxDist)
{
    return centre < maxDist ? centre : (centre - featherSize / 2.0 + maxDist) / 2.0;
}

vec4 inputPixel()
{
    return swapChannel(texelAtFragment(t0));
}

// The grid of Blocks and Circles: dist across the sweep, and along it the
// distance from the line through corner2.xy at right angles to the sweep
// line.
vec2 gridPosition(float dist)
{
    vec2 on2 = rotate(angle * degreesToRadiansFactor) * vec2(1.0, 0.0);
    float dist2 = pointToLineLength(gl_FragCoord.xy, corner2.xy, corner2.xy + on2);
    return vec2(dist, dist2);
}

void main()
{
    Sweep s = sweepAt(gl_FragCoord.xy);
    transition(gl_FragCoord.xy, s.maxDist, s.dist);
    colourOut = vec4(colourOut.rgb * colourOut.a, colourOut.a);
}
)";

constexpr const char *kAlpha = R"(
void transition(vec2 center, float maxDist, float dist)
{
    colourOut = inputPixel();
    colourOut.a *= featherRamp(wipeFront(maxDist), dist);
}
)";

// Bands of featherSize across the sweep, each a line about its centre
// whose half-width shrinks to 0 towards the start of the feather band.
constexpr const char *kLines = R"(
void transition(vec2 center, float maxDist, float dist)
{
    float front = wipeFront(maxDist);
    float c = dist - mod(dist, featherSize) + featherSize / 2.0;
    float s = featherSize / 2.0 * featherRamp(front, shrinkPosition(c, maxDist));
    float line = 1.0 - smoothstep(s - 1.0, s, abs(dist - c));
    colourOut = inputPixel();
    colourOut.a *= max(line, step(front, dist));
}
)";

// Blocks and circles: a grid of featherSize cells in the sweep's frame,
// each cell's shape shrinking with the ramp at its centre.
constexpr const char *kBlocks = R"(
float rectAlpha(vec2 pos, vec2 centre, vec2 size)
{
    return (1.0 - smoothstep(size.x - 1.0, size.x, abs(pos.x - centre.x)))
         * (1.0 - smoothstep(size.y - 1.0, size.y, abs(pos.y - centre.y)));
}

float cellShape(vec2 pos, vec2 centre, float size)
{
    return rectAlpha(pos, centre, vec2(size));
}
)";

constexpr const char *kCircles = R"(
float circleAlpha(vec2 pos, vec2 centre, float size)
{
    return 1.0 - smoothstep(size - 1.0, size, length(pos - centre));
}

float cellShape(vec2 pos, vec2 centre, float size)
{
    return circleAlpha(pos, centre, size);
}
)";

constexpr const char *kGridTransition = R"(
void transition(vec2 center, float maxDist, float dist)
{
    float front = wipeFront(maxDist);
    vec2 p = gridPosition(dist);
    vec2 c = p - mod(p, featherSize) + featherSize / 2.0;
    float s = featherSize / 2.0 * featherRamp(front, shrinkPosition(c.x, maxDist));
    colourOut = inputPixel();
    colourOut.a *= max(cellShape(p, c, s), step(front, dist));
}
)";

std::string transitionSource(FeatherType type)
{
    switch (type) {
    case FeatherType::Lines:
        return kLines;
    case FeatherType::Blocks:
        return std::string(kBlocks) + kGridTransition;
    case FeatherType::Circles:
        return std::string(kCircles) + kGridTransition;
    default:
        return kAlpha;
    }
}

} // namespace

std::string linearWipeFragmentSource(FeatherType type)
{
    return effectFragmentSource(std::string(kHead) + sweepGlsl() + kCommon + transitionSource(type));
}

} // namespace Orvyn::LinearWipe
