/*
 * Reads the effect's parameters from the host, turns them into one affine transform per colour
 * channel and draws a single pass that samples each channel at its own position. Values live in
 * geometry_ and lightness_ between renders, so a parameter that could not be read keeps its last
 * value and the pass is still drawn. The transforms are recomputed for each draw from that state
 * and the layer size.
 */
#include "effects/filters/channelshift/ChannelShiftRender.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/ParamLoop.hpp"
#include "framework/params/PreviewDownsample.hpp"
#include "framework/render/ShaderConventions.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <string>

using namespace gl;

namespace Orvyn::ChannelShift {

namespace {

// Parameter indices.
constexpr PF_ParamIndex kChannelOrder = 1;
constexpr PF_ParamIndex kShiftAngle = 2;
constexpr PF_ParamIndex kShiftDistance = 3;
// First of three consecutive indices: red, green and blue are read as this plus 0, 1 and 2. The
// same holds for the lightness group, so neither group can be reordered in the parameter list
// without changing the loops in readParams.
constexpr PF_ParamIndex kScaleRed = 5;
constexpr PF_ParamIndex kLightnessRed = 10;

constexpr const char *kFragmentHead = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform vec2 viewSize;
uniform vec3 channelOpacity;
uniform float rTransform[6];
uniform float gTransform[6];
uniform float bTransform[6];
out vec4 colourOut;
)";

// A channel is read at a position that need not be a pixel centre (scales,
// turned offsets), so it is filtered bilinearly, on premultiplied colour so
// that what lies under alpha 0 never shows, and wrapped around the layer.
// At a pixel centre the weights are exactly 0 and 1: an unscaled shift by
// whole pixels reads the input texels as they are.
constexpr const char *kFragmentBody = R"(
vec2 transform(float affine[6], vec2 pos)
{
    return vec2(affine[0] * pos.x + affine[2] * pos.y + affine[4],
                affine[1] * pos.x + affine[3] * pos.y + affine[5]);
}

// Straight colour at pixel position p (pixel centres at .5).
vec4 readWrapped(vec2 p)
{
    vec2 size = vec2(textureSize(videoTexture, 0));
    vec2 t = p - 0.5;
    vec2 base = floor(t);
    vec2 f = t - base;
    ivec2 i0 = ivec2(mod(base, size));
    ivec2 i1 = ivec2(i0.x + 1 == int(size.x) ? 0 : i0.x + 1, i0.y + 1 == int(size.y) ? 0 : i0.y + 1);
    // The 16-bit scaling comes in main(), once the channels are picked.
    vec4 c00 = premultipliedTexel(videoTexture, i0, 1.0);
    vec4 c10 = premultipliedTexel(videoTexture, ivec2(i1.x, i0.y), 1.0);
    vec4 c01 = premultipliedTexel(videoTexture, ivec2(i0.x, i1.y), 1.0);
    vec4 c11 = premultipliedTexel(videoTexture, i1, 1.0);
    vec4 sum = mix(mix(c00, c10, f.x), mix(c01, c11, f.x), f.y);
    return sum.a > 0.0 ? vec4(sum.rgb / sum.a, sum.a) : vec4(0.0);
}

float lighten(float value, float amount)
{
    return amount >= 0.0 ? mix(value, 1.0, amount) : mix(value, 0.0, -amount);
}

void main()
{
    vec3 rgb = vec3(readWrapped(transform(rTransform, gl_FragCoord.xy)).r,
                    readWrapped(transform(gTransform, gl_FragCoord.xy)).g,
                    readWrapped(transform(bTransform, gl_FragCoord.xy)).b);
    rgb = vec3(lighten(rgb.r, channelOpacity.r), lighten(rgb.g, channelOpacity.g),
               lighten(rgb.b, channelOpacity.b));
    float a = swapChannel(texelAtFragment(videoTexture)).a;
    vec4 c = vec4(rgb, a) * multiplier16bit;
    colourOut = vec4(c.rgb * c.a, c.a);
}
)";

std::string fragmentSource()
{
    // The read helpers go between head and body because GLSL needs a function declared before the
    // code that calls it.
    return effectFragmentSource(std::string(kFragmentHead) + kPremultipliedReadGlsl + kFragmentBody);
}

// The transform's six values in the order the shader's transform() reads
// them: (e0, e3, e1, e4, e2, e5).
std::array<float, 6> shaderOrder(const Affine2D &t)
{
    // The matrix holds its x row in e0 to e2 and its y row in e3 to e5, while the shader takes the
    // pair for x, the pair for y, then the offsets. Its affine[2], the weight of y in the new x,
    // is therefore e1.
    return {static_cast<float>(t.e[0]), static_cast<float>(t.e[3]), static_cast<float>(t.e[1]),
            static_cast<float>(t.e[4]), static_cast<float>(t.e[2]), static_cast<float>(t.e[5])};
}

} // namespace

ChannelShiftRender::ChannelShiftRender() : quad_(fragmentSource()) {}

PF_Err ChannelShiftRender::render(const RenderFrame &frame)
{
    const PF_Err err = readParams(frame.inData);
    draw(frame.inputTexture, frame.multiplier16bit(), frame.width, frame.height);
    return err;
}

PF_Err ChannelShiftRender::readParams(PF_InData &in_data)
{
    // A preview renders smaller: the distance is in full-size pixels.
    const A_long downsample = downsampleDivisor(in_data);
    const auto floatValue = [](const PF_ParamDef &def) { return def.u.fs_d.value; };

    // The order the host is asked in; a parameter not read keeps its value.
    ParamLoop params(in_data);
    // The angle is 16.16 fixed point: a raw value of 2949120 becomes 45 degrees.
    params.read(kShiftAngle, [&](const PF_ParamDef &def) {
        setShiftAngle(static_cast<float>(def.u.ad.value * (1.0 / 65536.0)));
    });
    // At a divisor of 2, a distance of 100 becomes 50 pixels, so the preview shows the same shift
    // relative to the picture.
    params.read(kShiftDistance, [&](const PF_ParamDef &def) {
        setShiftDistance(static_cast<float>(floatValue(def)) / static_cast<float>(downsample));
    });
    // Filled with the current values first, because a skipped or failed read leaves its entry
    // alone and setLightness below writes all three back. The slider's percent becomes a fraction,
    // so -50 is stored as -0.5.
    double lightness[3] = {lightness_.x, lightness_.y, lightness_.z};
    for (int k = 0; k < 3; ++k)
        params.read(kLightnessRed + k, [&](const PF_ParamDef &def) { lightness[k] = floatValue(def) / 100.0; });
    setLightness(static_cast<float>(lightness[0]), static_cast<float>(lightness[1]), static_cast<float>(lightness[2]));
    // A reference into geometry_, so the values are copied out before setScale overwrites them. A
    // slider at 150 gives a scale of 1.5.
    const Vector3d &scale = geometry_.channelScale;
    double scales[3] = {scale.x, scale.y, scale.z};
    for (int k = 0; k < 3; ++k)
        params.read(kScaleRed + k, [&](const PF_ParamDef &def) { scales[k] = floatValue(def) / 100.0; });
    setScale(static_cast<float>(scales[0]), static_cast<float>(scales[1]), static_cast<float>(scales[2]));
    // Pop-up items count from 1 and the stored order from 0, so "RGB" is 0 and "BGR" is 5.
    params.read(kChannelOrder, [&](const PF_ParamDef &def) { setChannelOrder(def.u.pd.value - 1); });
    return params.firstError();
}

void ChannelShiftRender::draw(GLuint inputTexture, float multiplier16bit, int width, int height)
{
    // The shader applies these to the output pixel's position to find where to read, so they map
    // from output to input, the reverse of the visible movement.
    const std::array<Affine2D, 3> transforms = channelTransforms(geometry_, width, height);
    // When the quad cannot begin, nothing is drawn and no uniform or texture binding is touched
    // here; render still returns only the parameter error.
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program();
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    // This uniform carries the lightness, not an opacity. An amount of 0.5 moves a channel value
    // of 0.2 to 0.6, and -0.5 moves it to 0.1.
    program.setUniform3f("channelOpacity", lightness_);
    program.setUniform2f("viewSize", static_cast<float>(width), static_cast<float>(height));
    const char *const names[3] = {"rTransform", "gTransform", "bTransform"};
    // The names must stay in the order of channelTransforms' result, red, green, blue, and the
    // count of 6 must match the array size declared in the shader.
    for (std::size_t k = 0; k < 3; ++k) {
        const std::array<float, 6> values = shaderOrder(transforms[k]);
        program.setUniform1fv(names[k], values.data(), 6);
    }
    quad_.draw();
    // Leaves unit 0 active with no 2D texture bound, so the input does not stay attached after the
    // pass.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::ChannelShift
