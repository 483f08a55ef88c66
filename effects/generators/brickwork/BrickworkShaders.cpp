#include "effects/generators/brickwork/BrickworkShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/FullSizePositionGlsl.hpp"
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
//
// Which brick a pixel belongs to is keyed on the full-size pixel it stands
// for (fullSizePosition): at an even divisor a preview pixel's centre can
// lie exactly on a brick edge, where rounding would hand it to either brick
// from one row to the next and draw a stray seam. Where it lies within its
// brick (the stud, rim, shadow and seams) is measured from its own centre,
// so at such a tie it sits on its brick's very edge, clear of every seam.
constexpr const char *kBody = R"(
const float studRad = 0.3;
const float studHeight = 0.2;
const float studBorder = 0.03;
const vec2 halfXY = vec2(0.5, 0.5);

vec2 scaledUv;
vec2 gridC;

vec2 baseXY(vec2 p, vec2 key)
{
    scaledUv = p * gridRes;
    gridC = floor(key * gridRes);
    return gridC / gridRes;
}

// Where the brick's colour is read, in texture coordinates, for a cell
// corner there. The full render's corner lies between two pixels each way
// and the bilinear read there is the mean of the four about it. A
// preview's corner is the full render's divided by the divisor: on a
// border between blocks the read there is the mean of the blocks that
// stand for those pixels, as it is at full size; inside a block, which
// then stands for all four, the block alone is read, at its centre. (The
// corner, worked out in single precision, lands within a trace of a
// border; a preview's corners inside a block lie a whole fraction of it
// away.)
vec2 colourAt(vec2 corner)
{
    vec2 p = corner * viewPort;
    bvec2 onBorder = lessThan(abs(p - round(p)), vec2(1.0 / 512.0));
    return mix((floor(p) + 0.5) / viewPort, corner, onBorder);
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
    // At full size the snap is exactly 0 and the key is the pixel's centre.
    vec2 key = uv + fullSizeSnap() / (viewPort * previewDivisor);
    vec2 coords = baseXY(vec2(uv.x, 1.0 - uv.y), vec2(key.x, 1.0 - key.y));
    vec4 p = premultipliedBilinear(videoTexture, colourAt(vec2(coords.x, 1.0 - coords.y)), multiplier16bit);
    vec4 color = brickify(p.a > 0.0 ? vec4(p.rgb / p.a, p.a) : vec4(0.0));
    colourOut = vec4(color.rgb * color.a, color.a);
}
)";

} // namespace

std::string brickworkFragmentSource()
{
    return effectFragmentSource(std::string(kHead) + kFullSizePositionGlsl + kPremultipliedReadGlsl + kBody);
}

} // namespace Orvyn::Brickwork
