#include "effects/filters/slicer/SlicerShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/FullSizePositionGlsl.hpp"
#include "effects/common/LayerSamplingGlsl.hpp"
#include "effects/common/SweepGlsl.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::Slicer {

namespace {

constexpr const char *kHead = R"(
uniform vec2 viewSize;
uniform sampler2D t0;
uniform sampler2D t1;
uniform float count;
uniform float offsetRandom;
uniform float offsetRandomSeed;
uniform float bothDirection;
uniform float sizeRandom;
uniform float sizeRandomSeed;
uniform float layerRandomSeed;
uniform float layerAlpha;
uniform float hasCustomLayer;
uniform int edgeType;
out vec4 colourOut;
)";

// Slices are laid end to end across the sweep from its start corner, slice
// k (vec2(k, seed) hashed) up to sizeRandom of the nominal width wider or
// narrower, never under a pixel, so the walk always ends. Without random
// sizes every slice has the nominal width and the walk is a division.
//
// The sweep and the slices are measured in full-size pixels (the sweep
// uniforms are set for the full-size frame) and each pixel takes the slice
// its full-size pixel lies in: a preview cuts the same slices, no narrower
// than a full-size pixel, and slides them by as much of the picture.
//
// The custom layer goes over the input as premultiplied colour, so over a
// translucent input it keeps its own colour.
constexpr const char *kBody = R"(
float nrand(vec2 n)
{
    return fract(sin(dot(n, vec2(12.98, 78.233))) * 58.54);
}

float random(vec2 n, float limit)
{
    return (nrand(n) * 2.0 - 1.0) * limit;
}

vec4 over(vec4 under, vec4 above)
{
    return above + under * (1.0 - above.a);
}

float sliceWidth(float k, float segSize)
{
    return max(1.0, segSize + random(vec2(k, sizeRandomSeed), sizeRandom) * segSize);
}

// The index of the first slice whose far end is at or beyond dist.
float sliceIndex(float maxDist, float dist)
{
    float segSize = maxDist / count;
    if (sizeRandom == 0.0)
        return max(ceil(dist / max(1.0, segSize)) - 1.0, 0.0);
    float k = 0.0;
    float end = sliceWidth(0.0, segSize);
    while (end < dist) {
        k += 1.0;
        end += sliceWidth(k, segSize);
    }
    return k;
}

void main()
{
    Sweep s = sweepAt(fullSizePosition(gl_FragCoord.xy));
    float k = sliceIndex(s.maxDist, s.dist);

    // The slide along the slice: either way, or forwards only.
    vec2 offsetKey = vec2(k, offsetRandomSeed + 2.0);
    float o = mix(nrand(offsetKey) * offsetRandom, random(offsetKey, offsetRandom), bothDirection);
    o *= s.maxDist;

    vec2 texCoords = (gl_FragCoord.xy + s.on * (o / previewDivisor)) / viewSize;
    vec2 mapUV = uvMap(texCoords, edgeType);
    float inside = pixelAlpha(texCoords, edgeType);
    vec4 c = premultipliedBilinear(t0, mapUV, 1.0) * inside;

    // About half the slices show the custom layer over the input; the
    // others never read it.
    if (hasCustomLayer > 0.0 && nrand(vec2(k, layerRandomSeed + 4.0)) >= 0.4999)
        c = over(c, premultipliedBilinear(t1, mapUV, 1.0) * (inside * layerAlpha));
    colourOut = c;
}
)";

} // namespace

std::string slicerFragmentSource()
{
    return effectFragmentSource(std::string(kHead) + kFullSizePositionGlsl + kPremultipliedReadGlsl +
                                kEdgeModeGlsl + sweepGlsl() + kBody);
}

} // namespace Orvyn::Slicer
