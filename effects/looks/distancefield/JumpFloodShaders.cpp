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

constexpr const char *kHeightSeedBody = R"(
in vec2 uv;
uniform sampler2D t0;
out vec4 colourOut;

void main()
{
    float a = swapChannel(bilinearFetch(t0, uv)).a;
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
    float a = swapChannel(bilinearFetch(t0, uv)).a;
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

std::string jumpFloodSeedSource(DistanceFieldForm form)
{
    return effectFragmentSource(std::string(kBilinearFetchGlsl) +
                                (form == DistanceFieldForm::Height ? kHeightSeedBody : kNeonSeedBody));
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
