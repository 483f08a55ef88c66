#include "effects/looks/distancefield/JumpFloodShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"

namespace Orvyn {

const char *const kBilinearFetchGlsl = R"(
vec4 bilinearFetch(sampler2D image, vec2 p)
{
    ivec2 last = textureSize(image, 0) - 1;
    vec2 t = p * vec2(last + 1) - 0.5;
    vec2 base = floor(t);
    vec2 f = round((t - base) * 256.0) / 256.0;
    ivec2 i = ivec2(base);
    vec4 c00 = texelFetch(image, clamp(i, ivec2(0), last), 0);
    vec4 c10 = texelFetch(image, clamp(i + ivec2(1, 0), ivec2(0), last), 0);
    vec4 c01 = texelFetch(image, clamp(i + ivec2(0, 1), ivec2(0), last), 0);
    vec4 c11 = texelFetch(image, clamp(i + ivec2(1, 1), ivec2(0), last), 0);
    return mix(mix(c00, c10, f.x), mix(c01, c11, f.x), f.y);
}
)";

namespace {

constexpr const char *kVersion = "#version 330\n";

// The layer's alpha as the seed passes judge it and the Height form's
// finishing pass scales by it: one routine, so both of that form's passes
// read the same value and the alpha need not travel through the steps.
constexpr const char *kLayerAlphaGlsl = R"(
float layerAlpha(sampler2D layer, vec2 p)
{
    return swapChannel(bilinearFetch(layer, p)).a;
}
)";

// What both of the Height form's seed passes declare: a pixel whose alpha
// is below `threshold` is transparent, a seed.
constexpr const char *kHeightSeedHead = R"(
in vec2 uv;
uniform sampler2D t0;
out vec2 seedOut;

const float threshold = 0.01;
)";

constexpr const char *kHeightSeedBody = R"(
void main()
{
    float a = layerAlpha(t0, uv);
    vec2 innerAlpha = a < threshold ? gl_FragCoord.xy : vec2(0.0);
    seedOut = innerAlpha;
}
)";

// The seed pass of a preview whose pixels are wider than the full render's
// map pixels. The host hands it each pixel as the mean of its block, and
// its blocks stop short of the layer's last column and row where the
// divisor does not divide the layer's size: a layer whose alpha ramps down
// to 0 at its border seeds the full render along that line, while the
// preview's border pixels stay above the threshold and nothing else near
// them is transparent, so its whole relief there would rise from somewhere
// else. At the border the alpha is therefore read as the ramp the means
// sample, continued linearly past the border pixel from the one inside it,
// and a border pixel is seeded at the nearest point where that falls below
// the threshold: within the pixel on the first column and row (less than
// half a pixel from its centre, so no coordinate is 0), and up to half a
// pixel past the border on the last ones, where the blocks may have left
// layer pixels out. Everywhere else a pixel is a seed when its alpha is
// below the threshold, as in the other seed pass.
constexpr const char *kHeightBorderRampSeedBody = R"(
float alphaAt(ivec2 texel)
{
    return swapChannel(texelFetch(t0, texel, 0)).a;
}

bool inside(ivec2 texel, ivec2 size)
{
    return all(greaterThanEqual(texel, ivec2(0))) && all(lessThan(texel, size));
}

void main()
{
    ivec2 size = textureSize(t0, 0);
    ivec2 here = ivec2(gl_FragCoord.xy);
    float a = alphaAt(here);
    if (a < threshold) {
        seedOut = gl_FragCoord.xy;
        return;
    }
    const ivec2 outwards[4] = ivec2[4](ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1));
    float nearest = 2.0;
    vec2 seed = vec2(0.0);
    for (int k = 0; k < 4; ++k) {
        ivec2 back = here - outwards[k];
        if (inside(here + outwards[k], size) || !inside(back, size))
            continue;
        // The ramp past the border, and how far out it reaches the threshold.
        float beyond = 2.0 * a - alphaAt(back);
        float reach = outwards[k].x + outwards[k].y > 0 ? 1.0 : 0.5;
        if (beyond < a) {
            float along = (a - threshold) / (a - beyond);
            if (along < reach && along < nearest) {
                nearest = along;
                seed = gl_FragCoord.xy + vec2(outwards[k]) * along;
            }
        }
    }
    seedOut = seed;
}
)";

constexpr const char *kNeonSeedBody = R"(
in vec2 uv;
uniform sampler2D t0;
uniform float inner;
out vec2 seedOut;

const float threshold = 0.9;

void main()
{
    float a = layerAlpha(t0, uv);
    vec2 outsideSeed = a >= threshold ? gl_FragCoord.xy : vec2(0.0);
    vec2 insideSeed = a < threshold ? gl_FragCoord.xy : vec2(0.0);
    seedOut = inner >= 0.5 ? insideSeed : outsideSeed;
}
)";

// The step and finishing passes read the seed whose texel centre lies at
// vec2(tc) - 0.5, that is texel tc - 1, clamped to the map.
constexpr const char *kStep = R"(
in vec2 uv;
uniform sampler2D t0;
uniform float level;
uniform float maxLevel;
uniform vec2 viewSize;
out vec2 seedOut;

vec2 load0(ivec2 tc)
{
    return texelFetch(t0, clamp(tc - 1, ivec2(0), ivec2(viewSize) - 1), 0).xy;
}

void main()
{
    int stepwidth = int(exp2(maxLevel - level) + 0.5);
    // The centre candidates are measured from: (i + 1, j + 1) for pixel (i, j).
    ivec2 tc = ivec2(gl_FragCoord.xy + 0.5);
    vec2 centre = vec2(tc);
    float bestDistance = 999999.0;
    vec2 bestCoord = vec2(999999.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 seed = load0(tc + ivec2(x, y) * stepwidth);
            if (seed.x != 0.0 && seed.y != 0.0) {
                vec2 offset = seed - centre;
                float distance = offset.x * offset.x + offset.y * offset.y;
                // Strictly nearer: on a tie the neighbour visited first stays.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    bestCoord = seed;
                }
            }
        }
    }
    seedOut = bestCoord;
}
)";

constexpr const char *kFinishHead = R"(
in vec2 uv;
uniform sampler2D t0;
uniform vec2 mapSize;
uniform float distLimit;
out vec4 colourOut;

vec2 nearestSeed(vec2 p)
{
    ivec2 tc = ivec2(p + 0.5);
    return texelFetch(t0, clamp(tc - 1, ivec2(0), ivec2(mapSize) - 1), 0).xy;
}
)";

// `layer` is the input layer the seed pass read, at the same `uv`.
constexpr const char *kHeightFinishTail = R"(
uniform sampler2D layer;

float bumpFunc(vec2 p)
{
    return length(nearestSeed(p) - p) / distLimit * layerAlpha(layer, uv);
}

void main()
{
    float height = bumpFunc(gl_FragCoord.xy);
    colourOut = vec4(height, height, height, 1.0);
}
)";

// The blur's converting ending turns the encoded (e, e, e, 1) into
// (s^2, s^2, s, s) for the blurred s. A field that no blur follows is
// written in that form at once, so whoever reads it finds the same law
// whether it was blurred or not (a preview may make "Smooth" too small to
// blur).
constexpr const char *kNeonFinishTail = R"(
uniform bool blurFollows;

void main()
{
    float d = length(nearestSeed(gl_FragCoord.xy) - gl_FragCoord.xy) / distLimit;
    float e = pow(d, 1.0 / 2.2);
    colourOut = blurFollows ? vec4(vec3(e), 1.0) : vec4(e * e, e * e, e, e);
}
)";

} // namespace

std::string jumpFloodSeedSource(DistanceFieldForm form)
{
    const std::string body = form == DistanceFieldForm::Height ? std::string(kHeightSeedHead) + kHeightSeedBody
                                                               : std::string(kNeonSeedBody);
    return effectFragmentSource(std::string(kBilinearFetchGlsl) + kLayerAlphaGlsl + body);
}

std::string jumpFloodBorderRampSeedSource()
{
    return effectFragmentSource(std::string(kHeightSeedHead) + kHeightBorderRampSeedBody);
}

std::string jumpFloodStepSource()
{
    return std::string(kVersion) + kStep;
}

std::string jumpFloodFinishSource(DistanceFieldForm form)
{
    if (form == DistanceFieldForm::Height)
        return effectFragmentSource(std::string(kBilinearFetchGlsl) + kLayerAlphaGlsl + kFinishHead +
                                    kHeightFinishTail);
    return std::string(kVersion) + kFinishHead + kNeonFinishTail;
}

} // namespace Orvyn
