#include "effects/filters/skinretouch/SkinRetouchSource.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "framework/blur/BlurShaderSource.hpp"
#include "framework/render/LastPass.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::SkinRetouch {

namespace {

constexpr const char *kHead = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform float skinColorRange;
uniform float redden;
uniform float whitening;
uniform float pinking;
uniform vec2 viewSize;
out vec4 colourOut;
)";

// Each tone step runs only when its amount is not 0 and is clamped. The
// reddening's saturation boost can push a channel below 0; GLSL leaves the
// square root of a negative number undefined, so it is taken of 0 there.
constexpr const char *kFunctions = R"(
const vec3 lumaWeights = vec3(0.299, 0.587, 0.114);

vec4 colorAdjust(vec4 c)
{
    vec3 rgb = c.rgb;
    if (whitening != 0.0) {
        vec3 screened = 1.0 - (1.0 - rgb) * (1.0 - rgb);
        rgb = clamp(mix(rgb, screened, whitening * dot(lumaWeights, rgb)), 0.0, 1.0);
    }
    if (redden != 0.0) {
        vec3 redColor = mix(rgb, 1.0 - (1.0 - rgb) * (1.0 - rgb), 0.2 * redden);
        vec3 t3 = mix(vec3(dot(redColor, lumaWeights)), redColor, 1.0 + redden);
        vec3 t4 = mix(t3.xyy, t3, 0.5);
        float t5 = dot(t4, lumaWeights);
        rgb = clamp(mix(t3, mix(t4, sqrt(max(t4, 0.0)), t5), redden * t5), 0.0, 1.0);
    }
    if (pinking != 0.0) {
        vec3 pink = vec3(sqrt(rgb.r) * 0.41 + 0.59 * rgb.r,
                         sqrt(rgb.g) * 0.568 + 0.432 * rgb.g,
                         sqrt(rgb.b) * 0.7640001 + 0.2359999 * rgb.b);
        rgb = clamp(mix(rgb, pink, pinking * dot(lumaWeights, rgb)), 0.0, 1.0);
    }
    return vec4(rgb, c.a);
}

vec3 rgb2hsv(vec3 c)
{
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

float skinTest(vec3 rgb, float skinRange)
{
    const float skinHue = 0.05;
    float dist = rgb2hsv(rgb).x - skinHue;
    if (dist > 0.5)
        dist -= 1.0;
    if (dist < -0.5)
        dist += 1.0;
    return 1.0 - smoothstep(skinRange - 0.01, skinRange, abs(dist) / 0.5);
}
)";

// The blur's range weight, exp(-0.5 |d|^2 / 0.1^2) for the colour
// distance d, as a power of 2 of |d|^2.
const double kRangeExponent = -0.5 / (0.1 * 0.1) / std::log(2.0);

// One neighbour, read exactly with its row and column clamped to the
// layer, into the row's sums. Its colour is straight, which the range
// weight compares (the shared reads give premultiplied colour, and
// dividing it out again would not be exact). The blur weighs each
// neighbour by its alpha as well, so it averages premultiplied colour: what
// lies under a transparent neighbour never shows; on opaque pixels that
// weight is 1. The spatial weight comes in two parts: the column's, as
// log2 of its ratio to the centre column's added to the range exponent, and
// the row's (`spatialWeight`, by distance), applied to the row's sums.
constexpr const char *kTap = R"(
void tap(int x, int y, vec3 centre, float columnExponent, inout vec3 rowSum, inout float rowZ)
{
    ivec2 last = textureSize(videoTexture, 0) - 1;
    vec4 n = swapChannel(texelFetch(videoTexture, ivec2(clamp(x, 0, last.x), y), 0));
    vec3 d = n.rgb - centre;
    float factor = exp2(kRangeExponent * dot(d, d) + columnExponent) * n.a;
    rowZ += factor;
    rowSum += factor * n.rgb;
}
)";

// The rows of the blur are a loop over `blurRadius` and only one row's taps
// are written out, so the program grows with the blur size, not with its
// square. The loop also ends the work of a block of pixels that has no
// skin: llvmpipe runs both sides of a branch for a block of pixels, but
// leaves a loop once no pixel of the block needs another turn, so such a
// block costs one row of taps, not all of them.
constexpr const char *kRowsBegin = R"(
vec3 bilateralBlur(vec4 c)
{
    ivec2 at = ivec2(gl_FragCoord.xy);
    int lastRow = textureSize(videoTexture, 0).y - 1;
    vec3 sum = vec3(0.0);
    float z = 0.0;
    for (int j = -blurRadius; j <= blurRadius; ++j) {
        int y = clamp(at.y + j, 0, lastRow);
        vec3 rowSum = vec3(0.0);
        float rowZ = 0.0;
)";

// Only pixels with some alpha are blurred, and each counts itself with its
// alpha: z is never 0.
constexpr const char *kRowsEnd = R"(        float rowWeight = spatialWeight[abs(j)];
        z += rowWeight * rowZ;
        sum += rowWeight * rowSum;
    }
    return sum / z;
}
)";

constexpr const char *kMain = R"(
void main()
{
    vec4 c = swapChannel(texelAtFragment(videoTexture));
    float skinFactor = skinTest(c.rgb, skinColorRange);
    // A transparent pixel comes out transparent black, blurred or not.
    if (skinFactor > 0.0 && c.a > 0.0)
        c = vec4(bilateralBlur(c), c.a);
    c = colorAdjust(c) * multiplier16bit;
    colourOut = layerOrHostPixel(vec4(c.rgb * c.a, c.a));
}
)";

// A host hands over a positive divisor; anything else is taken as the
// full render.
int validDivisor(int divisor)
{
    return std::max(divisor, 1);
}

} // namespace

int blurTapsPerAxis(float blurSize)
{
    // NaN and negative sizes are no blur.
    if (!(blurSize > 0.0f))
        return 0;
    const int n = static_cast<int>(std::min(blurSize, static_cast<float>(kMaxBlurSize)));
    return n == 0 ? 0 : 2 * ((n - 1) / 2) + 1;
}

int blurRadius(float blurSize, int divisor)
{
    const int fullRadius = (blurTapsPerAxis(blurSize) - 1) / 2;
    // A preview pixel p pixels away stands for the block of full-size
    // pixels p x divisor away. Rounding the reach down takes exactly the
    // blocks whose centre the full render reaches: a preview never mixes
    // in colour from farther than the full render does, and what it leaves
    // out at the rim is less than one block, weighed low by the Gaussian.
    // Rounding up would reach up to a block beyond, which on a large
    // divisor is the widening this scaling exists to stop.
    return std::max(fullRadius, 0) / validDivisor(divisor);
}

double spatialWeight(int fullSizeDistance)
{
    return 0.39894 * std::exp(-0.5 * fullSizeDistance * fullSizeDistance / 100.0) / 10.0;
}

BlurUniforms blurUniforms(float blurSize, int divisor)
{
    BlurUniforms uniforms;
    if (blurTapsPerAxis(blurSize) == 0)
        return uniforms;
    uniforms.radius = blurRadius(blurSize, divisor);
    // Each row weighs as the Gaussian at its distance in full-size pixels:
    // sigma 10 / divisor in the preview's.
    for (int d = 0; d <= uniforms.radius; ++d)
        uniforms.spatialWeight[static_cast<std::size_t>(d)] =
            static_cast<float>(spatialWeight(d * validDivisor(divisor)));
    return uniforms;
}

std::string skinRetouchFragmentSource(float blurSize, int divisor)
{
    std::string source = effectFragmentSource(std::string(kHead) + lastPassOutputGlsl() + kFunctions);
    const int k = blurRadius(blurSize, divisor);
    // One tap is the pixel itself: nothing to blur.
    if (k == 0) {
        source += "vec3 bilateralBlur(vec4 c)\n{\n    return c.rgb;\n}\n";
        return source + kMain;
    }
    source += "uniform int blurRadius;\n";
    source += "uniform float spatialWeight[" + std::to_string(kMaxBlurRadius + 1) + "];\n";
    source += "const float kRangeExponent = " + glslDouble(kRangeExponent) + ";\n";
    source += kTap;
    source += kRowsBegin;
    // Each column weighs as the Gaussian at its distance in full-size
    // pixels, like the rows.
    const double centre = spatialWeight(0);
    for (int i = -k; i <= k; ++i)
        source += "        tap(at.x + " + std::to_string(i) + ", y, c.rgb, " +
                  glslDouble(std::log2(spatialWeight(i * validDivisor(divisor)) / centre)) + ", rowSum, rowZ);\n";
    source += kRowsEnd;
    return source + kMain;
}

} // namespace Orvyn::SkinRetouch
