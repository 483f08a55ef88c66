/*
 * Builds the text of a GLSL fragment shader that sums coloured bands and their glows along a
 * distance map. For each pixel, main reads the distance, turns the pixel sizes into map units by
 * dividing them by edgeEndDist, and narrows the strokes to the run that can reach that distance.
 * Each stroke in the run gets a colour from pickColor and a start and visibility from strokeInfo,
 * and drawStroke's result is added to the sum. The sum, alone or blended over the input, leaves
 * through layerOrHostPixel. The passes share nothing but the uniforms, which must be set before
 * the draw.
 */
#include "effects/looks/neon/NeonShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/looks/distancefield/JumpFloodShaders.hpp"
#include "framework/render/LastPass.hpp"

namespace Orvyn::Neon {
namespace {

// Distances are the map's red channel: 0 at the shape's edge, 1 at the end
// distance, in the encoded units the distance field writes. Every band's
// start, width, soft edge and glow is given in those units.
constexpr const char *kStrokeBody = R"(
in vec2 uv;
out vec4 colourOut;

uniform sampler2D t0;
uniform sampler2D t1;
uniform vec4 strokeColors[8];
uniform int strokeCount;
uniform int colorCount;
uniform int colorType;
uniform int visibleDirection;
uniform float visibleSeed;
uniform float visibleValue;
uniform float colorSeed;
uniform float edgeStartDist;
uniform float edgeEndDist;
uniform float edgeSize;
uniform float glowSize;
uniform float glowAlpha;
uniform float glowRandom;
uniform float glowSeed;
uniform float composite;
uniform vec2 viewSize;
uniform float softEdge;
// True when the layer drawn into clamps at 1.
uniform bool saturatesAtOne;

float hash1(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

// smoothstep, also where its edges meet: there it becomes the step it
// tends to (0 up to the edge, 1 beyond), which smoothstep leaves undefined.
float ramp(float edge0, float edge1, float x)
{
    return edge1 > edge0 ? smoothstep(edge0, edge1, x) : (x > edge0 ? 1.0 : 0.0);
}

// The map is smaller than the view and read between its texels as
// hardware filters it.
float readDist(vec2 fragCoord)
{
    return bilinearFetch(t0, fragCoord / viewSize).r;
}

// The band [sDist, sDist + sWidth], rising over onePix at each edge. With a
// glow its colour grows brighter towards the centre line.
vec4 stroke(float dist, float sDist, float sWidth, float onePix, float glowStrength, vec4 color)
{
    float d0 = sDist;
    float d1 = sDist + sWidth;
    float v;
    if (dist < (d0 + d1) * 0.5)
        v = ramp(d0, d0 + onePix, dist);
    else
        v = 1.0 - ramp(d1, d1 + onePix, dist);
    float halfWidth = sWidth * 0.5;
    float e = halfWidth > 0.0 ? clamp(abs(dist - (sDist + halfWidth)) / halfWidth, 0.0, 1.0) : 1.0;
    e = mix(1.0, e * e, clamp(10.0 * glowStrength, 0.0, 1.0));
    e = clamp(e, 0.001, 1.0);
    return vec4(color.rgb / e * v, color.a * v);
}

// The band's glow, fading over gSize on both sides.
vec4 glow(float dist, float sDist, float sWidth, float gSize, float glowStrength, vec4 color)
{
    float d0 = sDist;
    float d1 = sDist + sWidth;
    float v;
    if (dist < (d0 + d1) * 0.5)
        v = ramp(d0 - gSize, d0, dist);
    else
        v = 1.0 - ramp(d1, d1 + gSize, dist);
    return color * pow(v, 1.0 / 2.2) * glowStrength;
}

// "Glow Random" dims the glow of the strokes whose hash falls below it.
// Without opacity the glow is 0 and is not computed.
vec4 drawStroke(float dist, float sDist, float sWidth, float gSize, float onePix, vec4 color, float sIdx)
{
    float glowStrength = glowAlpha;
    if (glowRandom > 0.0) {
        float ran = hash1(vec2(sIdx + 1.0, glowSeed));
        if (ran < glowRandom)
            glowStrength = glowAlpha * ran / glowRandom;
    }
    vec4 band = stroke(dist, sDist, sWidth, onePix, glowStrength, color);
    if (glowAlpha > 0.0)
        band += glow(dist, sDist, sWidth, gSize, glowStrength, color);
    return band;
}

// The stroke fraction: 0 for the first stroke, 1 for the last.
float strokeFraction(float s, float n)
{
    return n > 1.0 ? s / (n - 1.0) : 0.0;
}

// An integer remainder: a float one can land on colorCount itself.
vec4 loopColor(float s)
{
    return strokeColors[int(s) % colorCount];
}

vec4 randomColor(float s)
{
    float v = min(hash1(vec2(s / float(strokeCount), colorSeed)) * float(colorCount), float(colorCount) - 0.1);
    return strokeColors[int(floor(v))];
}

vec4 gradientColor(float s)
{
    float p = strokeFraction(s, float(strokeCount)) * float(colorCount - 1);
    return mix(strokeColors[int(floor(p))], strokeColors[int(ceil(p))], fract(p));
}

vec4 pickColor(float s)
{
    if (colorType == 0)
        return loopColor(s);
    return colorType == 1 ? randomColor(s) : gradientColor(s);
}

// The band's start, and 1 when it is visible (0 when hidden).
vec2 strokeInfo(float s, float n, float startPos, float sWidth)
{
    float t = strokeFraction(s, n);
    float pos = s == 0.0 ? startPos : startPos + (1.0 - startPos) * t;
    float direction = visibleDirection == 0 ? t
                    : visibleDirection == 1 ? 1.0 - t
                    : step(visibleValue, hash1(vec2(s + 2.0, visibleSeed)));
    float vis = (direction <= visibleValue ? 1.0 : 0.0) * sign(visibleValue);
    return vec2(pos, vis);
}

// `source` over `previous`, adding their colours where both cover. Both
// are premultiplied, as the strokes' sum is and as the layer holds the
// result: where the source covers nothing the previous colour comes back
// as it was, and where the previous covers nothing the source does.
// Where neither covers the result is transparent black (the weights would
// be 0 / 0).
vec4 blend(vec4 previous, vec4 source)
{
    float a = source.a + previous.a * (1.0 - source.a);
    if (!(a > 0.0))
        return vec4(0.0);
    float w = source.a / a;
    vec3 rgb = (1.0 - w) * previous.rgb
             + w * ((1.0 - previous.a) * source.rgb + previous.a * min(vec3(1.0), previous.rgb + source.rgb));
    return vec4(rgb, a);
}

void main()
{
    float dist = readDist(gl_FragCoord.xy);
    // The soft edge, in render pixels, in the units of the map.
    float onePix = softEdge / edgeEndDist;
    float sWidth = edgeSize / edgeEndDist;
    float gSize = glowSize / edgeEndDist;
    float startPos = edgeStartDist / edgeEndDist;

    // Only strokes whose band or glow reaches this distance add anything
    // (the others add exactly 0): stroke s starts at startPos + (1 -
    // startPos) s / (n - 1), so they are a run of neighbours. Rounded
    // outwards, and held within the strokes before the conversion to int
    // (a pixel that met no seed lies very far out).
    int first = 0;
    int last = strokeCount - 1;
    float spread = 1.0 - startPos;
    if (strokeCount > 1 && spread > 0.0) {
        float perStroke = spread / float(strokeCount - 1);
        // Without a glow only the bands reach.
        float glowReach = glowAlpha > 0.0 ? gSize : 0.0;
        float reachBefore = glowReach;
        float reachAfter = sWidth + max(onePix, glowReach);
        float lowest = floor((dist - reachAfter - startPos) / perStroke);
        float highest = ceil((dist + reachBefore - startPos) / perStroke);
        first = int(clamp(lowest, 0.0, float(strokeCount)));
        last = int(clamp(highest, -1.0, float(strokeCount - 1)));
    }

    vec4 sum = vec4(0.0);
    for (int i = first; i <= last; ++i) {
        // Kept a float: s / (n - 1) and s / strokeCount are fractions.
        float s = float(i);
        vec4 color = pickColor(s);
        vec2 info = strokeInfo(s, float(strokeCount), startPos, sWidth);
        color.a *= info.y;
        sum += drawStroke(dist, info.x, sWidth, gSize, onePix, color, s);
        // Every term adds colour, never takes it away: once all four
        // channels reach 1, a layer that clamps at 1 shows white whatever
        // the strokes left would add. So does the blend over the layer:
        // with the sum at 1 or more its alpha is 1 or more, and each colour
        // channel at least (1 - a) src + a, a being the layer's alpha.
        if (saturatesAtOne && all(greaterThanEqual(sum, vec4(1.0))))
            break;
    }
    vec4 origin = swapChannel(texelAtFragment(t1));
    origin.rgb *= origin.a;
    colourOut = layerOrHostPixel(composite > 0.5 ? blend(origin, sum) : sum);
}
)";

} // namespace

std::string strokeFragmentSource()
{
    // GLSL needs a function declared before its use, so the helper texts stand in front of the
    // body, which calls bilinearFetch and layerOrHostPixel without defining them. Starting from a
    // std::string makes each + join text. The body's colour choices depend on the stroke number:
    // with 5 strokes and 3 colours, a gradient puts stroke 1 at 0.25 * 2 = 0.5, halfway between
    // the first two colours, while looping gives it the second. The random choice is capped at
    // colorCount - 0.1, so its floor stays a valid index.
    return effectFragmentSource(std::string(kBilinearFetchGlsl) + lastPassOutputGlsl() + kStrokeBody);
}

} // namespace Orvyn::Neon
