#include "effects/filters/displacementmap/DisplacementMapShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/LayerSamplingGlsl.hpp"
#include "effects/common/LinearTransitionGlsl.hpp"
#include "framework/render/LastPass.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::DisplacementMap {

namespace {

constexpr const char *kHead = R"(
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform vec2 viewPort;
uniform vec2 displaceCenter;
uniform vec2 displaceOffset;
uniform vec2 displaceScale;
uniform float displaceRotation;
uniform float mapGamma;
uniform float chromaticAberration;
uniform float displaceAlpha;
uniform int edgeType;
uniform float showMap;
uniform float invertMap;
uniform float reflect;
out vec4 colourOut;

const vec3 luminanceWeighting = vec3(0.2125, 0.7154, 0.0721);

// Texture coordinates of the pixel being written, exactly at its centre.
vec2 pixelUv()
{
    return gl_FragCoord.xy / viewPort;
}
)";

// The map value a, 0 to 1, turns, scales and moves the sampling position
// about the centre in proportion to a; "Alpha" adds opacity in proportion
// to the map.
constexpr const char *kMain = R"(
float generateMap();

vec4 displace(vec2 pos, float a, float aa)
{
    vec2 s = 1.0 - (displaceScale - 1.0) * a;
    vec2 p = s * (rotate(displaceRotation * a) * pos) - displaceOffset * a * viewPort;
    vec2 texCoords = p / viewPort + displaceCenter;
    vec4 texel = sampleStraight(videoTexture, uvMap(texCoords, edgeType)) * multiplier16bit;
    return vec4(texel.rgb, (texel.a + displaceAlpha * aa) * pixelAlpha(texCoords, edgeType));
}

void main()
{
    float a = generateMap();
    a = pow(a, mapGamma);
    a = mix(a, 1.0 - a, invertMap);
    // Reflected, the map moves pixels both ways: 0.5 stays in place.
    float av = mix(a, (a - 0.5) * 2.0, reflect);
    vec2 pos = (pixelUv() - displaceCenter) * viewPort;
    vec4 c = displace(pos, av, av);
)";

// Red and blue moved by less and more than green. Only a program for a
// "Chromatic Aberration" other than 0 holds it: llvmpipe would run the
// branch's two extra reads for every pixel even when it is not taken.
constexpr const char *kAberration = R"(
    if (chromaticAberration != 0.0) {
        c.r = displace(pos, av - chromaticAberration, av).r;
        c.b = displace(pos, av + chromaticAberration, av).b;
    }
)";

constexpr const char *kMainEnd = R"(
    c = mix(c, vec4(a, a, a, 1.0), showMap);
    // Added opacity can take alpha past 1 (and a reflected map below 0):
    // premultiplying by it would brighten colour the layer then clips.
    c.a = clamp(c.a, 0.0, 1.0);
    colourOut = layerOrHostPixel(vec4(c.rgb * c.a, c.a));
}
)";

// The hashes a cell's numbers come from: a point jittered within it and a
// value, from its index plus a seed.
constexpr const char *kHashes = R"(
uniform float colorRandomSeed;
uniform float patternRandomSeed;

float hash1(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

vec3 hash3(vec2 p)
{
    vec3 q = vec3(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)), dot(p, vec2(419.2, 371.9)));
    return fract(sin(q) * 43758.5453);
}
)";

// A cell's numbers hashed where they are needed.
constexpr const char *kHashedNumbers = R"(
vec3 cellNumbers(vec2 cell)
{
    return vec3(hash3(cell + patternRandomSeed).xy, hash1(cell + colorRandomSeed));
}
)";

// A cell's numbers read from the table the cell table's pass wrote, whose
// first texel holds the cell `cellOrigin`.
constexpr const char *kTabledNumbers = R"(
uniform sampler2D cellTable;
uniform vec2 cellOrigin;

vec3 cellNumbers(vec2 cell)
{
    return texelFetch(cellTable, ivec2(cell - cellOrigin), 0).xyz;
}
)";

// The cell table's pass: the numbers of the cell `cellOrigin` + (x, y) at
// texel (x, y), the jitter as hashed (scaled by "Position Random" in the
// map pass, as there).
constexpr const char *kCellTableMain = R"(
uniform vec2 cellOrigin;
out vec4 colourOut;

void main()
{
    vec2 cell = cellOrigin + floor(gl_FragCoord.xy);
    colourOut = vec4(hash3(cell + patternRandomSeed).xy, hash1(cell + colorRandomSeed), 0.0);
}
)";

// Smoothly blended random cells: every pixel weighs the cells about its own
// by how near their jittered points lie, (1 - smoothstep(0, 1.414, d))^k,
// sharper as the power k grows. Far from every point those weights fall
// below the smallest float at k = 64 and would divide 0 by 0; each is taken
// relative to the largest before the power, which leaves the blend as it
// is and keeps the largest weight at 1. Only when no point lies within
// reach at all does the nearest cell's value stand alone.
//
// Of the 5 x 5 cells about the pixel's own, those that lie too far to
// weigh at this jitter are passed over (`farCell`, NearCells.hpp).
constexpr const char *kPatternMap = R"(
uniform vec2 columnsRows;
uniform float patternBlur;
uniform float patternRotation;
uniform vec2 patternOffset;
uniform vec2 patternRandom;

float generateMap()
{
    vec2 st = pixelUv() - 0.5;
    vec2 pos = rotate(patternRotation) * (st * viewPort) - patternOffset * viewPort;
    vec2 block = viewPort / columnsRows;
    float k = 1.0 + 63.0 * pow(1.0 - patternBlur, 6.0);
    vec2 i = floor(pos / block);
    vec2 f = fract(pos / block);
    float nearness[25];
    float value[25];
    float largest = 0.0;
    float nearest = 1e30;
    float nearestValue = 0.0;
    for (int n = 0; n < 25; ++n) {
        if (farCell(n))
            continue;
        vec2 g = vec2(float(n % 5 - 2), float(n / 5 - 2));
        vec3 numbers = cellNumbers(i + g);
        vec2 o = numbers.xy * patternRandom;
        float d = length(g - f + o);
        nearness[n] = 1.0 - smoothstep(0.0, 1.414, d);
        value[n] = numbers.z;
        largest = max(largest, nearness[n]);
        if (d < nearest) {
            nearest = d;
            nearestValue = value[n];
        }
    }
    if (largest <= 0.0)
        return nearestValue;
    float sum = 0.0;
    float weights = 0.0;
    for (int n = 0; n < 25; ++n) {
        if (farCell(n))
            continue;
        float w = pow(nearness[n] / largest, k);
        sum += value[n] * w;
        weights += w;
    }
    return sum / weights;
}
)";

// One channel of another layer, stretched over the frame.
constexpr const char *kLayerMap = R"(
uniform sampler2D mapTexture;
uniform int mapChannel;

float generateMap()
{
    vec4 texel = sampleStraight(mapTexture, pixelUv());
    if (mapChannel == 1)
        return texel.r;
    if (mapChannel == 2)
        return texel.g;
    if (mapChannel == 3)
        return texel.b;
    if (mapChannel == 4)
        return texel.a;
    return dot(texel.rgb, luminanceWeighting);
}
)";

// `bool farCell(int n)`: whether the pass leaves the cell n out. The loops
// over the cells are unrolled, and the cells left out with them.
std::string farCellGlsl(NearCells near)
{
    std::string far;
    for (int n = 0; n < kNeighbourhoodCells; ++n) {
        if ((near & (NearCells{1} << n)) == 0)
            far += (far.empty() ? "n == " : " || n == ") + std::to_string(n);
    }
    return "\nbool farCell(int n)\n{\n    return " + (far.empty() ? std::string("false") : far) + ";\n}\n";
}

} // namespace

std::string displacementFragmentSource(const MapProgram &program)
{
    std::string map;
    const NearCells near = program.near;
    switch (program.source) {
    case MapSource::Layer:
        map = kLayerMap;
        break;
    case MapSource::HashedPattern:
        map = std::string(kHashes) + kHashedNumbers + farCellGlsl(near) + kPatternMap;
        break;
    case MapSource::TabledPattern:
        map = std::string(kTabledNumbers) + farCellGlsl(near) + kPatternMap;
        break;
    }
    return effectFragmentSource(std::string(kHead) + lastPassOutputGlsl() + kPremultipliedReadGlsl + kStraightSampleGlsl + kEdgeModeGlsl +
                                kRotateGlsl + kMain + (program.aberration ? kAberration : "") + kMainEnd + map);
}

std::string cellTableFragmentSource()
{
    return std::string("#version 330\n") + kHashes + kCellTableMain;
}

} // namespace Orvyn::DisplacementMap
