#include "effects/filters/signalglitch/GlitchShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/FullSizePositionGlsl.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::SignalGlitch {

namespace {

constexpr const char *kHead = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform float iTime;
uniform vec2 texSize;
out vec4 colourOut;
)";

// Every read gives straight red, green, blue and alpha in 0..1 at any
// depth (the 16-bit scale applied as it is read). The pixel's own texel is
// read exactly; a read elsewhere is filtered on premultiplied colour, with
// the edges clamped, so colour under alpha 0 never shows.
constexpr const char *kReads = R"(
vec4 ownPixel()
{
    return swapChannel(texelAtFragment(videoTexture) * multiplier16bit);
}

vec4 readAt(vec2 p)
{
    vec4 c = premultipliedBilinear(videoTexture, p, multiplier16bit);
    return c.a > 0.0 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
}
)";

constexpr const char *kBlockGlitch = R"(
const float AMT = 0.2;
const float SPEED = 0.6;

float random2d(vec2 n)
{
    return fract(sin(dot(n, vec2(12.9898, 4.1414))) * 43758.5453);
}

float randomRange(vec2 seed, float minimum, float maximum)
{
    return minimum + random2d(seed) * (maximum - minimum);
}

// 1 only for bottom <= v < top.
float insideRange(float v, float bottom, float top)
{
    return step(bottom, v) - step(top, v);
}

void main()
{
    float time = floor(iTime * SPEED * 60.0);
    vec4 c = ownPixel();

    // At most two bands, each at most a quarter of the height; one whose
    // top wraps past 1 moves nothing. A row lies in a band as its
    // full-size row does.
    float rowY = uv.y + fullSizeSnap() / (texSize.y * previewDivisor);
    float maxOffset = AMT / 2.0;
    for (float i = 0.0; i < 10.0 * AMT; i += 1.0) {
        float sliceY = random2d(vec2(time, 2345.0 + i));
        float sliceH = random2d(vec2(time, 9035.0 + i)) * 0.25;
        float hOffset = randomRange(vec2(time, 9625.0 + i), -maxOffset, maxOffset);
        if (insideRange(rowY, sliceY, fract(sliceY + sliceH)) == 1.0)
            c = readAt(vec2(uv.x + hOffset, uv.y));
    }

    // Exactly one colour channel is offset.
    float maxColOffset = AMT / 6.0;
    float rnd = random2d(vec2(time, 9545.0));
    vec2 colOffset = vec2(randomRange(vec2(time, 9545.0), -maxColOffset, maxColOffset),
                          randomRange(vec2(time, 7205.0), -maxColOffset, maxColOffset));
    vec4 shifted = readAt(uv + colOffset);
    if (rnd < 0.33)
        c.r = shifted.r;
    else if (rnd < 0.66)
        c.g = shifted.g;
    else
        c.b = shifted.b;

    colourOut = vec4(c.rgb * c.a, c.a);
}
)";

// The channel products are taken on colour in 0..1 at every depth, so a
// 16-bit project looks as an 8-bit or float one does. The multiplied,
// brightened colour is held as an 8- or 16-bit layer holds it: alpha to
// 0..1 (above 1 means nothing), straight colour to 0..1, so premultiplied
// colour to 0..alpha. A float layer would keep a translucent pixel's colour
// above 1.
//
// Rows are picked and bent in full-size pixels and the bends moved by as
// much of the picture, so a preview bends the rows the full render bends.
//
// At effect time 0 (and at every frame with "Speed" 0) rnd is exactly 0,
// where mod(y, 0) is undefined: such pixels take the second branch, the
// unshifted picture with each channel squared and brightened.
constexpr const char *kBadTv = R"(
float rand(vec2 co)
{
    return fract(sin(dot(co.xy, vec2(12.9898, 78.233))) * 43758.5453);
}

void main()
{
    vec2 fragCoord = uv * texSize;
    float rowY = fullSizePosition(fragCoord).y;
    float rnd = rand(vec2(iTime)) * 4.0;
    vec4 c;
    if (rnd > 0.0 && mod(rowY, rnd) > rnd / 8.0) {
        float of = sin(rowY / rnd * iTime) * rnd * 2.0;
        float shift = of / previewDivisor;
        vec2 uv2 = vec2(fragCoord.x + shift, fragCoord.y + shift / 2.0) / texSize;
        c = readAt(uv2);
        c.r = c.r * readAt(uv2 + of * rnd * vec2(0.005, 0.0)).r;
        c.g = c.g * readAt(uv2).g;
        c.b = c.b * readAt(uv2 - of * rnd * vec2(0.005, 0.0)).b;
    } else {
        vec2 uv2 = vec2(fragCoord.x - rnd * 4.0 / previewDivisor, fragCoord.y + rnd / 2.0 / previewDivisor) / texSize;
        c = readAt(uv2);
        c.r = c.r * readAt(uv2 + rnd * vec2(0.05, 0.0)).r;
        c.g = c.g * readAt(uv2).g;
        c.b = c.b * readAt(uv2 - rnd * vec2(0.05, 0.0)).b;
    }
    c = c * 1.5;
    float a = clamp(c.a, 0.0, 1.0);
    colourOut = vec4(clamp(c.rgb * c.a, 0.0, a), a);
}
)";

std::string withReads(const char *body)
{
    return effectFragmentSource(std::string(kHead) + kFullSizePositionGlsl + kPremultipliedReadGlsl + kReads + body);
}

} // namespace

std::string blockGlitchFragmentSource()
{
    return withReads(kBlockGlitch);
}

std::string badTvFragmentSource()
{
    return withReads(kBadTv);
}

} // namespace Orvyn::SignalGlitch
