#include "effects/looks/distancefield/JumpFloodShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"

namespace Orvyn {
namespace {

constexpr const char *kBilinearFetchGlsl = R"(
// Where a bilinear read at p falls: the texel at the footprint's lower
// left (clamped only when fetched) and the weights, held to 1/256.
void bilinearFootprint(sampler2D image, vec2 p, out ivec2 first, out vec2 f)
{
    vec2 t = p * vec2(textureSize(image, 0)) - 0.5;
    vec2 base = floor(t);
    f = round((t - base) * 256.0) / 256.0;
    first = ivec2(base);
}

// The footprint's four texels come in one gather, taken at the corner they
// share: whole texels from the origin, half a texel from each of their
// centres, where no rounding picks other texels; the gather clamps at the
// image's edges as clamped fetches would. It gives (c01, c11, c10, c00).
vec2 gatherCorner(sampler2D image, ivec2 first)
{
    return (vec2(first) + 1.0) / vec2(textureSize(image, 0));
}

float mixGathered(vec4 g, vec2 f)
{
    return mix(mix(g.w, g.z, f.x), mix(g.x, g.y, f.x), f.y);
}

float bilinearChannel0(sampler2D image, vec2 p)
{
    ivec2 first;
    vec2 f;
    bilinearFootprint(image, p, first, f);
    return mixGathered(textureGather(image, gatherCorner(image, first), 0), f);
}

float bilinearChannel2(sampler2D image, vec2 p)
{
    ivec2 first;
    vec2 f;
    bilinearFootprint(image, p, first, f);
    return mixGathered(textureGather(image, gatherCorner(image, first), 2), f);
}
)";


constexpr const char *kVersion = "#version 330\n";

constexpr const char *kHeightSeedBody = R"(
in vec2 uv;
uniform sampler2D t0;
out vec4 colourOut;

void main()
{
    // Channel 0 of the host's order is alpha.
    float a = bilinearChannel0(t0, uv);
    vec2 innerAlpha = step(0.01, a) == 0.0 ? gl_FragCoord.xy : vec2(0.0);
    colourOut = vec4(innerAlpha, 0.0, a);
}
)";

constexpr const char *kNeonSeedBody = R"(
in vec2 uv;
uniform sampler2D t0;
uniform float inner;
out vec4 colourOut;

const float threshold = 0.9;

void main()
{
    // Channel 0 of the host's order is alpha.
    float a = bilinearChannel0(t0, uv);
    vec2 outsideSeed = a >= threshold ? gl_FragCoord.xy : vec2(0.0);
    vec2 insideSeed = a < threshold ? gl_FragCoord.xy : vec2(0.0);
    colourOut = vec4(inner >= 0.5 ? insideSeed : outsideSeed, 0.0, 0.0);
}
)";

// What comes before main in the step and finishing passes: the texel whose
// centre lies at vec2(tc) - 0.5, that is texel tc - 1, clamped to the map.
constexpr const char *kStepHead = R"(
in vec2 uv;
uniform sampler2D t0;
uniform float level;
uniform float maxLevel;
uniform vec2 viewSize;
out vec4 colourOut;

vec4 load0(ivec2 tc)
{
    return texelFetch(t0, clamp(tc - 1, ivec2(0), ivec2(viewSize) - 1), 0);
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
            vec2 seed = load0(tc + ivec2(x, y) * stepwidth).xy;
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
)";

constexpr const char *kHeightStepTail = R"(
    colourOut = vec4(bestCoord, 0.0, load0(tc).a);
}
)";

constexpr const char *kNeonStepTail = R"(
    colourOut = vec4(bestCoord, 0.0, 0.0);
}
)";

constexpr const char *kFinishHead = R"(
in vec2 uv;
uniform sampler2D t0;
uniform vec2 mapSize;
uniform float distLimit;
out vec4 colourOut;

vec4 nearestSeed(vec2 p)
{
    ivec2 tc = ivec2(p + 0.5);
    return texelFetch(t0, clamp(tc - 1, ivec2(0), ivec2(mapSize) - 1), 0);
}
)";

constexpr const char *kHeightFinishTail = R"(
float bumpFunc(vec2 p)
{
    vec4 data = nearestSeed(p);
    return length(data.xy - p) / distLimit * data.a;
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
    float d = length(nearestSeed(gl_FragCoord.xy).xy - gl_FragCoord.xy) / distLimit;
    float e = pow(d, 1.0 / 2.2);
    colourOut = blurFollows ? vec4(vec3(e), 1.0) : vec4(e * e, e * e, e, e);
}
)";

} // namespace

std::string bilinearFetchFragmentSource(const std::string &body)
{
    std::string source = effectFragmentSource(std::string(kBilinearFetchGlsl) + body);
    // Extensions are named before any code, just after the version line:
    // gathers, and gathers of a chosen channel.
    source.insert(source.find('\n') + 1,
                  "#extension GL_ARB_texture_gather : require\n#extension GL_ARB_gpu_shader5 : require\n");
    return source;
}

std::string jumpFloodSeedSource(DistanceFieldForm form)
{
    return bilinearFetchFragmentSource(form == DistanceFieldForm::Height ? kHeightSeedBody : kNeonSeedBody);
}

std::string jumpFloodStepSource(DistanceFieldForm form)
{
    return std::string(kVersion) + kStepHead + (form == DistanceFieldForm::Height ? kHeightStepTail : kNeonStepTail);
}

std::string jumpFloodFinishSource(DistanceFieldForm form)
{
    return std::string(kVersion) + kFinishHead +
           (form == DistanceFieldForm::Height ? kHeightFinishTail : kNeonFinishTail);
}

} // namespace Orvyn
