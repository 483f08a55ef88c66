#include "effects/generators/framefit/FrameFitRender.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/ParamLoop.hpp"
#include "effects/generators/framefit/FrameFitParams.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"
#include "framework/render/ShaderConventions.hpp"

#include <glbinding/gl/bitfield.h>
#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <cstddef>
#include <optional>
#include <string>

using namespace gl;

namespace Orvyn::FrameFit {
namespace {

// Positions in output pixels from the top-left corner; the projection puts
// y = 0 on the first framebuffer row, which the read-back makes the top.
constexpr const char *kVertexShader = R"(#version 330
in vec3 position;
in vec3 input_uv;
in vec2 input_low;
in vec2 input_high;
uniform vec2 viewPort;
uniform mat4 uxform;
out vec2 uv;
flat out vec4 readable;
void main()
{
    vec2 vertex = position.xy - 0.5 * viewPort;
    uv = input_uv.xy;
    readable = vec4(input_low, input_high);
    gl_Position = uxform * vec4(vertex, 0.0, 1.0);
}
)";

// Layers are stretched and shrunk, so they are filtered as premultiplied
// colour (what lies under alpha 0 never shows). Each piece reads only its
// own part of the texture (`readable`, a range of texture coordinates):
// pieces whose edges fall between pixels, and samples of a multisampled
// pixel that a piece covers in part, otherwise filter in the texels of
// the piece next to it in the texture, a margin's colour across a tile of
// the centre. Texture v = 1 is the layer's top row, which was uploaded
// first.
constexpr const char *kFragmentShader = R"(
in vec2 uv;
flat in vec4 readable;
uniform sampler2D tex;
uniform float multiplier16bit;
out vec4 colourOut;

void main()
{
    vec2 at = clamp(uv, readable.xy, readable.zw);
    colourOut = premultipliedBilinear(tex, vec2(at.x, 1.0 - at.y), multiplier16bit);
}
)";

constexpr GLsizei kStride = sizeof(FrameVertex);

// A layer's world into its kept texture, and its size; no texture (0) for
// an empty world. Both layers are read only with texel fetches
// (premultipliedBilinear): 8-bit storage gives the float upload's values.
auto uploadInto(PF_InData &in_data, KeptTexture &kept, FrameFitRender::Layer &layer)
{
    return [&in_data, &kept, &layer](const PF_ParamDef &def) {
        layer.texture = uploadLayerWorld(in_data, def.u.ld, kept, UploadFormat::Exact);
        if (layer.texture != 0)
            layer.size = Vector2f(static_cast<float>(def.u.ld.width), static_cast<float>(def.u.ld.height));
    };
}

} // namespace

FrameFitRender::FrameFitRender()
{
    objects_.program = std::make_unique<OpenglShader>(
        kVertexShader, effectFragmentSource(std::string(kPremultipliedReadGlsl) + kFragmentShader));
    objects_.program->addAttribute("position", 0);
    objects_.program->addAttribute("input_uv", 1);
    objects_.program->addAttribute("input_low", 2);
    objects_.program->addAttribute("input_high", 3);
}

PF_Err FrameFitRender::render(const RenderFrame &frame)
{
    PF_InData &in_data = frame.inData;
    Layer frameLayer;
    Layer contentLayer;
    ParamLoop layers(in_data);
    // A render that draws nothing keeps no texture of an earlier one's.
    const auto drawNothing = [&] {
        frameTexture_ = KeptTexture();
        contentTexture_ = KeptTexture();
        return layers.firstError();
    };
    // The frame first: a layer the host will not hand out, or one without
    // pixels, leaves the output transparent, and the content is not asked
    // for then.
    if (!layers.read(kFrameLayerParam, uploadInto(in_data, frameTexture_, frameLayer)) ||
        frameLayer.texture == 0 || layers.firstError() != PF_Err_NONE)
        return drawNothing();
    if (!layers.read(kContentLayerParam, uploadInto(in_data, contentTexture_, contentLayer)) ||
        contentLayer.texture == 0 || layers.firstError() != PF_Err_NONE)
        return drawNothing();
    // The content is scaled like the input, whose upload it shares.
    contentLayer.multiplier16bit = frame.multiplier16bit();

    readParams(in_data);
    draw(contentLayer, frameLayer, Vector2f(static_cast<float>(frame.width), static_cast<float>(frame.height)));
    return PF_Err_NONE;
}

PF_Err FrameFitRender::readParams(PF_InData &in_data)
{
    FrameFitSettings &s = settings_;
    ParamLoop loop(in_data);
    const auto read = [&loop](PF_ParamIndex index, auto &&convert) {
        if (!loop.read(index, convert))
            convert(PF_ParamDef{});
    };
    read(kFrameScaleParam, [&s](const PF_ParamDef &d) {
        if (d.u.pd.value == kStretchXY)
            s.frameScale = FrameScale::Stretch;
        else if (d.u.pd.value == kRepeatXY)
            s.frameScale = FrameScale::Repeat;
    });
    read(kContentScaleParam, [&s](const PF_ParamDef &d) {
        s.contentScale = d.u.pd.value == kAspectFill  ? ContentScale::AspectFill
                         : d.u.pd.value == kAspectFit ? ContentScale::AspectFit
                                                      : ContentScale::Stretch;
    });
    read(kContentOrderParam, [&s](const PF_ParamDef &d) {
        if (d.u.pd.value == kOnTop || d.u.pd.value == kBehind)
            s.contentBehind = d.u.pd.value == kBehind;
    });
    int values[8] = {};
    const PF_ParamIndex sliders[8] = {kMarginTopParam, kMarginBottomParam, kMarginLeftParam, kMarginRightParam,
                                      kInsetTopParam,  kInsetBottomParam,  kInsetLeftParam,  kInsetRightParam};
    for (int k = 0; k < 8; ++k)
        read(sliders[k], [&values, k](const PF_ParamDef &d) { values[k] = d.u.sd.value; });
    const auto den = static_cast<float>(downsampleDivisor(in_data));
    s.margins = marginsAtPreview(values[0], values[1], values[2], values[3], den);
    s.insets = insetsAtPreview(values[4], values[5], values[6], values[7], den);
    return loop.firstError();
}

void FrameFitRender::draw(const Layer &content, const Layer &frame, const Vector2f &view)
{
    Matrix4f projection;
    projection.makeOrthographic(-view.x / 2, view.x / 2, view.y / 2, -view.y / 2, -1.0f, 100.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Rectf frameRect = frameRectFor(settings_, view, content.size);
    if (settings_.contentBehind) {
        drawContent(content, projection, view);
        drawFrame(frame, projection, view, frameRect);
    } else {
        drawFrame(frame, projection, view, frameRect);
        drawContent(content, projection, view);
    }
    glDisable(GL_BLEND);
}

void FrameFitRender::drawContent(const Layer &content, const Matrix4f &projection, const Vector2f &view)
{
    const std::optional<ContentQuad> quad = contentQuadFor(settings_, view, content.size);
    if (!quad)
        return;
    const ContentQuad &q = *quad;
    const Rectf &r = q.rect;
    const ReadRange across = readRange(0.0f, content.size.x, content.size.x);
    const ReadRange down = readRange(0.0f, content.size.y, content.size.y);
    const auto corner = [&](float x, float y, float u, float v) {
        return FrameVertex{x, y, 1, u, v, 1, across.low, down.low, across.high, down.high};
    };
    strip_ = {corner(r.minX(), r.minY(), q.uLeft, q.vTop), corner(r.maxX(), r.minY(), q.uRight, q.vTop),
              corner(r.minX(), r.maxY(), q.uLeft, q.vBottom), corner(r.maxX(), r.maxY(), q.uRight, q.vBottom)};
    drawStrip(strip_, content, projection, view);
}

void FrameFitRender::drawFrame(const Layer &frame, const Matrix4f &projection, const Vector2f &view,
                               const Rectf &frameRect)
{
    buildFrameMesh(frameRect, frame.size, settings_.margins, settings_.frameScale, strip_);
    drawStrip(strip_, frame, projection, view);
}

void FrameFitRender::drawStrip(const std::vector<FrameVertex> &strip, const Layer &layer,
                               const Matrix4f &projection, const Vector2f &view)
{
    OpenglShader &program = *objects_.program;
    program.use();
    if (program.program() == 0)
        return;
    objects_.vertexArray.bind();
    if (!objects_.vertexBuffer)
        objects_.vertexBuffer = GlBuffer::create();
    glBindBuffer(GL_ARRAY_BUFFER, objects_.vertexBuffer.name());
    // Both strips change with every frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(FrameVertex)), strip.data(),
                 GL_STREAM_DRAW);
    program.setAttributePointer3(0, offsetof(FrameVertex, x), kStride);
    program.setAttributePointer3(1, offsetof(FrameVertex, u), kStride);
    program.setAttributePointer2(2, offsetof(FrameVertex, uLow), kStride);
    program.setAttributePointer2(3, offsetof(FrameVertex, uHigh), kStride);
    program.setTexture("tex", layer.texture, 0);
    program.setUniform1f("multiplier16bit", layer.multiplier16bit);
    program.setUniform2f("viewPort", view);
    program.setUniformMatrix4fv("uxform", projection.elements.data(), 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
    program.disableAttribute(0);
    program.disableAttribute(1);
    program.disableAttribute(2);
    program.disableAttribute(3);
    QuadObjects::unbind();
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::FrameFit
