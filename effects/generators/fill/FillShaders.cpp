#include "effects/generators/fill/FillShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"

namespace Orvyn::Fill {
namespace {

constexpr const char *kHeader = R"(
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform vec4 ucolors[11];
uniform int numColors;
uniform vec2 complexPoint;
uniform vec2 extent;
uniform float radius;
in vec2 uv;
out vec4 colourOut;
)";

const char *blendFunction(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Multiply:
        return "vec3 BlendFunc(vec3 base, vec3 blend) { return base * blend; }\n";
    case BlendMode::Add:
        return "vec3 BlendFunc(vec3 base, vec3 blend) { return min(base + blend, vec3(1.0)); }\n";
    case BlendMode::Screen:
        return R"(
float BlendScreenf(float base, float blend) { return 1.0 - (1.0 - base) * (1.0 - blend); }
vec3 BlendFunc(vec3 base, vec3 blend)
{
    return vec3(BlendScreenf(base.r, blend.r), BlendScreenf(base.g, blend.g), BlendScreenf(base.b, blend.b));
}
)";
    case BlendMode::Overlay:
        return R"(
float BlendOverlayf(float base, float blend)
{
    return base < 0.5 ? 2.0 * base * blend : 1.0 - 2.0 * (1.0 - base) * (1.0 - blend);
}
vec3 BlendFunc(vec3 base, vec3 blend)
{
    return vec3(BlendOverlayf(base.r, blend.r), BlendOverlayf(base.g, blend.g), BlendOverlayf(base.b, blend.b));
}
)";
    case BlendMode::Normal:
    case BlendMode::Replace:
        break;
    }
    return "vec3 BlendFunc(vec3 base, vec3 blend) { return blend; }\n";
}

// t along the gradient for the pixel centre pt: 0 at the start (linear),
// the focal point (radial) or the +x side of the centre (sweep). Where the
// geometry leaves t undefined (start equal to end, the focal point itself,
// the sweep centre) it takes the first stop's side. A radius of 0 leaves
// no circle to reach: every pixel but the focal point's lies on or beyond
// it and takes the last stop's colour.
const char *gradientParameter(FillType type)
{
    switch (type) {
    case FillType::Linear:
        return R"(
float gradientT(vec2 pt)
{
    vec2 r = complexPoint - extent;
    float rl2 = dot(r, r);
    return rl2 > 0.0 ? dot(complexPoint - pt, r) / rl2 : 0.0;
}
)";
    case FillType::Radial:
        // From the focal point along the ray through pt to the circle:
        // t is the pixel's share of that distance.
        return R"(
float gradientT(vec2 pt)
{
    vec2 fd = extent - complexPoint;
    vec2 d = extent - pt;
    float dl = length(d);
    if (dl == 0.0)
        return 0.0;
    vec2 dn = vec2(-d.y, d.x) / dl;
    float centerToLine = dot(fd, dn);
    float focalAlongRay = dot(fd, d) / dl;
    float cutLength = sqrt(max(radius * radius - centerToLine * centerToLine, 0.0)) + focalAlongRay;
    return cutLength > 0.0 ? min(1.0, dl / cutLength) : 1.0;
}
)";
    case FillType::Sweep:
        return R"(
float gradientT(vec2 pt)
{
    vec2 v = pt - complexPoint;
    if (v.x == 0.0 && v.y == 0.0)
        return 0.0;
    float turns = atan(v.y, v.x) * 0.15915494309189535;
    return clamp(turns - floor(turns), 0.0, 1.0);
}
)";
    case FillType::Solid:
        break;
    }
    return "";
}

constexpr const char *kSolidColour = R"(
vec4 fillColour(vec2 pt) { return ucolors[0]; }
)";

// Between two stops the colour eases in and out (smoothstep); before the
// first and after the last it holds.
constexpr const char *kGradientColour = R"(
uniform float ucolorStops[11];
vec4 fillColour(vec2 pt)
{
    float t = gradientT(pt);
    vec4 color = ucolors[0];
    for (int i = 1; i < numColors; ++i)
        color = mix(color, ucolors[i], smoothstep(ucolorStops[i - 1], ucolorStops[i], t));
    return color;
}
)";

// Straight colours throughout, premultiplied last. The fill lies on the
// layer as paint on its pixels: within the layer's own alpha its opacity
// mixes the blend of the two colours into the layer's colour, and the
// layer's alpha stays as it was, so a soft edge neither grows nor keeps a
// trace of its old colour under an opaque fill. What lies under alpha 0
// stays transparent.
constexpr const char *kMainBegin = R"(
void main()
{
    vec4 baseColor = swapChannel(texelAtFragment(videoTexture) * multiplier16bit);
    vec4 color = fillColour(gl_FragCoord.xy);
    vec3 blended = BlendFunc(baseColor.rgb, color.rgb);
    vec4 result = vec4((1.0 - color.a) * baseColor.rgb + color.a * blended, baseColor.a);
)";
// "Replace" keeps none of the layer's colour: its alpha only shapes the
// fill's.
constexpr const char *kReplace = "    result = vec4(color.rgb, color.a * baseColor.a);\n";
constexpr const char *kMainEnd = R"(
    colourOut = vec4(result.rgb * result.a, result.a);
}
)";

} // namespace

std::string fillFragmentSource(FillType type, BlendMode mode)
{
    std::string source = effectFragmentSource(kHeader);
    source += blendFunction(mode);
    if (type == FillType::Solid) {
        source += kSolidColour;
    } else {
        source += gradientParameter(type);
        source += kGradientColour;
    }
    source += kMainBegin;
    if (mode == BlendMode::Replace)
        source += kReplace;
    source += kMainEnd;
    return source;
}

} // namespace Orvyn::Fill
