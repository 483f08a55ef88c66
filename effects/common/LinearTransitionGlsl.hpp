// The GLSL side of the linear and dissolve transition (LinearTransition.hpp
// sets its uniforms). Paste the pieces after the #version line, in this
// order; each needs only those before it:
//
//   kLinearTransitionUniformsGlsl   the five uniforms
//   kTransitionHashGlsl             nrand(vec2): a hash in [0, 1)
//   kRotateGlsl                     rotate(float): mat2; rotate(a) * v turns
//                                   v by -a
//   pointToLineGlsl(name)           name(P, P0, P1): the distance of P from
//                                   the line through P0 and P1
//   kFastPercentFilterGlsl          fastPercentFilter(value, percent): 1 when
//                                   value < percent, else 0
//   linearSweepGlsl(name)           linearSweepExtent() and
//                                   linearSweepDistance(vec2 c), through the
//                                   distance function `name`
//   seededRandomGlsl(...)           as many seeded hashes as the effect uses
//   kLinearAffectGlsl or            affectValue(vec2 center): how strongly a
//   kRandomAffectGlsl               cell is affected, 0 to 1 (Pattern Grid)
//
// All of it is single-precision shader arithmetic; the hash uses sin, whose
// low bits differ between drivers, so what it picks is only ever the same
// on one driver, frame after frame.
//
// Only the transitions use this hash: other effects hash with constants of
// their own.
#pragma once

#include <string>
#include <string_view>

namespace Orvyn {

inline constexpr const char *kLinearTransitionUniformsGlsl = R"(
uniform float linearTransitionAngle;
uniform vec2 linearTransitionStartPoint;
uniform vec4 linearTransitionCorner;
uniform float dissolveTransitionPercent;
uniform float dissolveFeather;
)";

inline constexpr const char *kTransitionHashGlsl = R"(
float nrand(vec2 n)
{
    return fract(sin(dot(n, vec2(12.9898, 78.233))) * 43758.5453);
}
)";

// Columns (cos a, -sin a) and (sin a, cos a).
inline constexpr const char *kRotateGlsl = R"(
mat2 rotate(float a)
{
    return mat2(cos(a), -sin(a), sin(a), cos(a));
}
)";

inline constexpr const char *kFastPercentFilterGlsl = R"(
float fastPercentFilter(float value, float percent)
{
    return 1.0 - step(percent, value);
}
)";

// `float name(vec2 P, vec2 P0, vec2 P1)`: the distance of P from the
// infinite line through P0 and P1 (which must differ).
std::string pointToLineGlsl(std::string_view name);

// Through the distance function `distanceName` and the uniforms:
//   linearSweepDirection()  (-sin a, cos a), the direction of the sweep line
//   linearSweepExtent()     the layer's extent along the sweep,
//                           W |cos a| + H |sin a|
//   linearSweepDistance(c)  how far c lies from the start line: 0 on it,
//                           the extent at the far corner
std::string linearSweepGlsl(std::string_view distanceName);

// `float name(vec2 co)`: nrand(co + 0.07 * fract(k * seedUniform)), where
// `k` is GLSL text (a constant) and `seedUniform` a float uniform holding
// an integer seed, declared by the caller. Seeds whose products with k
// differ by a whole number give the same pattern.
std::string seededRandomGlsl(std::string_view name, std::string_view k, std::string_view seedUniform);

// `float name(vec2 co, float s)`: the same with the seed as an argument.
std::string seededRandomGlsl(std::string_view name, std::string_view k);

// affectValue(center) of a linear sweep: 1 for cells the sweep has passed
// by its feather band, 0 for cells at or beyond its edge (position
// `dissolveTransitionPercent`), a smooth ramp across the band between.
// Positions are distances from the start line over the extent plus the
// feather, so with a feather no cell is affected at 0 and every cell at 1.
// Without a feather the ramp's edges meet, where smoothstep has no
// defined value: it is the step it tends to, 1 below the edge and 0 from
// it on.
inline constexpr const char *kLinearAffectGlsl = R"(
float affectValue(vec2 center)
{
    float span = linearSweepExtent() + dissolveFeather;
    float position = linearSweepDistance(center) / span;
    if (dissolveFeather <= 0.0)
        return position < dissolveTransitionPercent ? 1.0 : 0.0;
    float fadeFeatherPercent = dissolveFeather / span;
    return 1.0 - smoothstep(dissolveTransitionPercent - fadeFeatherPercent, dissolveTransitionPercent, position);
}
)";

// affectValue(center) picked at random: 1 for about the fraction
// `dissolveTransitionPercent` of the cells, the same cells for the same
// seed, else 0. Needs `float affectRand(vec2)`, a seeded hash.
inline constexpr const char *kRandomAffectGlsl = R"(
float affectValue(vec2 center)
{
    return 1.0 - step(dissolveTransitionPercent, affectRand(center));
}
)";

} // namespace Orvyn
