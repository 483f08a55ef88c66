#include "effects/filters/skinretouch/SkinRetouchSource.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "framework/blur/BlurShaderSource.hpp"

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

// The input at a neighbour, read exactly, edges clamped; straight colour,
// which the blur's range weight compares (the shared reads give
// premultiplied colour, and dividing it out again would not be exact).
vec4 inputAt(ivec2 pixel)
{
    ivec2 last = textureSize(videoTexture, 0) - 1;
    return swapChannel(texelFetch(videoTexture, clamp(pixel, ivec2(0), last), 0));
}
)";

// The blur weighs each neighbour by its alpha as well, so it averages
// premultiplied colour: what lies under a transparent neighbour never
// shows. On opaque pixels that weight is 1.
constexpr const char *kNormpdf3 = R"(
float normpdf3(vec3 v, float sigma)
{
    return 0.39894 * exp(-0.5 * dot(v, v) / (sigma * sigma)) / sigma;
}
)";

constexpr const char *kMain = R"(
void main()
{
    vec4 c = swapChannel(texelAtFragment(videoTexture));
    float skinFactor = skinTest(c.rgb, skinColorRange);
    if (skinFactor > 0.0)
        c = vec4(bilateralBlur(c), c.a);
    c = colorAdjust(c) * multiplier16bit;
    colourOut = vec4(c.rgb * c.a, c.a);
}
)";

} // namespace

int blurTapsPerAxis(float blurSize)
{
    // NaN and negative sizes are no blur.
    if (!(blurSize > 0.0f))
        return 0;
    const int n = static_cast<int>(std::min(blurSize, static_cast<float>(kMaxBlurSize)));
    return n == 0 ? 0 : 2 * ((n - 1) / 2) + 1;
}

std::vector<double> spatialWeights(int taps)
{
    std::vector<double> w(static_cast<std::size_t>(std::max(taps, 0)));
    const int k = (taps - 1) / 2;
    for (int i = 0; i <= k && taps > 0; ++i) {
        const double weight = 0.39894 * std::exp(-0.5 * i * i / 100.0) / 10.0;
        w[static_cast<std::size_t>(k + i)] = weight;
        w[static_cast<std::size_t>(k - i)] = weight;
    }
    return w;
}

std::string skinRetouchFragmentSource(float blurSize)
{
    std::string source = effectFragmentSource(std::string(kHead) + kFunctions);
    source += "#define BSIGMA 0.1\n";
    source += "const float bZ = " + glslDouble(1.0 / (0.39894 / 0.1)) + ";\n";

    const int taps = blurTapsPerAxis(blurSize);
    if (taps == 0) {
        source += "vec3 bilateralBlur(vec4 c)\n{\n    return c.rgb;\n}\n";
        return source + kMain;
    }
    const std::vector<double> w = spatialWeights(taps);
    const int k = (taps - 1) / 2;
    source += kNormpdf3;
    source += "vec3 bilateralBlur(vec4 c)\n{\n"
              "    ivec2 at = ivec2(gl_FragCoord.xy);\n"
              "    vec3 final_colour = vec3(0.0);\n"
              "    float Z = 0.0;\n"
              "    vec4 n;\n"
              "    float factor;\n";
    for (int i = -k; i <= k; ++i) {
        for (int j = -k; j <= k; ++j) {
            source += "    n = inputAt(at + ivec2(" + std::to_string(i) + ", " + std::to_string(j) + "));\n";
            source += "    factor = normpdf3(n.rgb - c.rgb, BSIGMA) * bZ * " + glslDouble(w[k + j]) + " * " +
                      glslDouble(w[k + i]) + " * n.a;\n";
            source += "    Z += factor;\n    final_colour += factor * n.rgb;\n";
        }
    }
    // Z is 0 only when every neighbour is transparent, the pixel itself
    // included: it is not drawn then, whatever its colour.
    source += "    return Z > 0.0 ? final_colour / Z : c.rgb;\n}\n";
    return source + kMain;
}

} // namespace Orvyn::SkinRetouch
