#include "effects/generators/brickwork/BrickworkShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::Brickwork {

namespace {

constexpr const char *kHead = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform vec2 viewPort;
uniform vec2 gridRes;
out vec4 colourOut;
)";

// The grid runs in a coordinate whose vertical axis is flipped (v' = 1 - v)
// and starts at v' = 0, the host's last row; a brick takes the input at its
// cell's corner, sampled bilinearly on premultiplied colour so that what
// lies under alpha 0 never shows.
constexpr const char *kBody = R"(
const float studRad = 0.3;
const float studHeight = 0.2;
const float studBorder = 0.03;
const vec2 halfXY = vec2(0.5, 0.5);

vec2 scaledUv;
vec2 gridC;

vec2 baseXY(vec2 p)
{
    scaledUv = p * gridRes;
    gridC = floor(scaledUv);
    return gridC / gridRes;
}

float overlay(float a, float b)
{
    return a < 0.5 ? 2.0 * a * b : 1.0 - 2.0 * (1.0 - a) * (1.0 - b);
}

vec4 brickify(vec4 base)
{
    vec2 s = scaledUv - gridC - halfXY;
    float r = length(s);
    float ppg = viewPort.x / gridRes.x;

    float light = smoothstep(-studRad, studRad, s.y);
    float rimDistance = abs(r - (studRad - 0.5 * studBorder));
    float rimAlpha = rimDistance <= 0.5 * studBorder
        ? 0.5 * clamp(ppg * (0.5 * studBorder - rimDistance), 0.0, 1.0) : 0.0;
    vec4 rim = vec4(vec3(light), rimAlpha);
    vec4 rightSeam = vec4(vec3(0.3), 0.5 - s.x <= studBorder ? 0.3 : 0.0);
    vec4 bottomSeam = vec4(vec3(0.3), 0.5 + s.y <= studBorder ? 0.3 : 0.0);

    vec4 f = vec4(0.5, 0.5, 0.5, 1.0);
    f = mix(f, rim, rim.a);
    if (abs(s.x) <= studRad - 1.0 / ppg && s.y <= 0.0) {
        float angle = acos(s.x / studRad);
        float yInt = -sin(angle) * studRad;
        float k = 0.5 * smoothstep(0.0, studHeight, (yInt - s.y) * 1.5 * exp(-s.x * s.x));
        float a = s.y <= yInt ? 1.0 : clamp(1.0 - ppg * abs(r - studRad), 0.0, 1.0);
        f = mix(f, vec4(vec3(k), a), 0.5 * a);
    }
    f = mix(f, rightSeam, rightSeam.a);
    f = mix(f, bottomSeam, bottomSeam.a);
    return vec4(overlay(base.r, f.r), overlay(base.g, f.g), overlay(base.b, f.b), base.a);
}

void main()
{
    vec2 coords = baseXY(vec2(uv.x, 1.0 - uv.y));
    vec4 p = premultipliedBilinear(videoTexture, vec2(coords.x, 1.0 - coords.y), multiplier16bit);
    vec4 color = brickify(p.a > 0.0 ? vec4(p.rgb / p.a, p.a) : vec4(0.0));
    colourOut = vec4(color.rgb * color.a, color.a);
}
)";

} // namespace

std::string brickworkFragmentSource()
{
    return effectFragmentSource(std::string(kHead) + kPremultipliedReadGlsl + kBody);
}

} // namespace Orvyn::Brickwork
