/*
 * Turns one frame's parameters into settings and draws the whole trail with a single full-frame
 * quad. Settings, program and instance layout stay in members between frames: reading overwrites
 * the settings, a new shape drops the program, and the next draw builds it again, lays out the
 * instances and sends the uniforms afresh. Reading has to come before drawing, because both the
 * program's text and its uniforms are taken from the settings.
 */
#include "effects/generators/shapetrail/ShapeTrailRender.hpp"

#include "effects/common/ParamLoop.hpp"
#include "effects/generators/shapetrail/ShapeTrailParams.hpp"
#include "effects/generators/shapetrail/ShapeTrailShaders.hpp"
#include "framework/math/Affine2D.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <utility>

using namespace gl;

namespace Orvyn::ShapeTrail {
namespace {

// PF_Pixel stores alpha first while Color4 is filled red, green, blue, alpha, so the fields are
// taken by name; 51 becomes 0.2. The colour is not premultiplied here: the shader multiplies it by
// the edge's alpha.
Color4 colourOf(const PF_Pixel &pixel)
{
    return {pixel.red / 255.0, pixel.green / 255.0, pixel.blue / 255.0, pixel.alpha / 255.0};
}

// A 16.16 coordinate in whole pixels, rounded toward minus infinity.
double wholePixels(PF_Fixed value)
{
    // The shift also floors negative centres: 98304 (1.5) gives 1 and -98304 (-1.5) gives -2,
    // where an integer division by 65536 would give -1.
    return static_cast<double>(value >> 16);
}

} // namespace

void ShapeTrailRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.inputTexture, frame.multiplier16bit(), frame.size());
}

void ShapeTrailRender::setShapeType(int shapeType)
{
    // The shape is part of the program's text.
    if (shapeType != settings_.shapeType)
        quad_.program.reset();
    // Stored after the comparison, which needs the previous value. A value without a shape is kept
    // too, so the old shape's program is not drawn in its place.
    settings_.shapeType = shapeType;
}

void ShapeTrailRender::readParams(PF_InData &in_data)
{
    const double den = downsampleDivisor(in_data);
    TrailSettings &s = settings_;
    ParamLoop loop(in_data);
    // A refused parameter still goes through its own convert, with a zeroed record, so no setting
    // keeps the last frame's value.
    const auto read = [&loop](PF_ParamIndex index, auto &&convert) {
        if (!loop.read(index, convert))
            convert(PF_ParamDef{});
    };
    const auto pixels = [den](A_long value) { return static_cast<float>(value / den); };
    const auto pixelStep = [den](PF_FpLong value) { return static_cast<float>(value / den); };
    const auto fraction = [](PF_FpLong percent) { return static_cast<float>(percent / 100.0); };

    read(kShapeTypeParam, [this](const PF_ParamDef &d) { setShapeType(d.u.pd.value); });
    read(kShapeSize1Param, [&](const PF_ParamDef &d) { s.shapeSize1 = pixels(d.u.sd.value); });
    read(kShapeSize2Param, [&](const PF_ParamDef &d) { s.shapeSize2 = pixels(d.u.sd.value); });
    // A point arrives in full-size pixels at every preview resolution.
    read(kShapeCenterParam, [&](const PF_ParamDef &d) {
        // Whole pixels are taken before the division, so a preview centres on the same layer pixel
        // as the full frame: 101.5 at a divisor of 2 gives 101 / 2 = 50.5.
        s.center = Vector2d(wholePixels(d.u.td.x_value) / den, wholePixels(d.u.td.y_value) / den);
    });
    read(kShapeRotationParam,
         [&](const PF_ParamDef &d) { s.shapeRotation = static_cast<float>(d.u.ad.value * (1.0 / 65536.0)); });
    read(kFillTypeParam, [&](const PF_ParamDef &d) { s.fillOutside = d.u.pd.value == kFillOutside; });
    read(kTransparentBackgroundParam, [&](const PF_ParamDef &d) { s.transparentBackground = d.u.bd.value != 0; });
    read(kEdgeTypeParam, [&](const PF_ParamDef &d) { s.drawShadow = d.u.pd.value == kShadowEdge; });
    read(kShadowSizeParam, [&](const PF_ParamDef &d) { s.shadowSize = pixels(d.u.sd.value); });
    read(kShadowColorParam, [&](const PF_ParamDef &d) { s.shadowColor = colourOf(d.u.cd.value); });
    read(kShadowOpacityParam, [&](const PF_ParamDef &d) { s.shadowOpacity = fraction(d.u.fs_d.value); });
    read(kStrokeSizeParam, [&](const PF_ParamDef &d) { s.strokeSize = pixels(d.u.sd.value); });
    read(kStrokeColorParam, [&](const PF_ParamDef &d) { s.strokeColor = colourOf(d.u.cd.value); });
    read(kStrokeOpacityParam, [&](const PF_ParamDef &d) { s.strokeOpacity = fraction(d.u.fs_d.value); });
    // The host does not hold a value to the slider's range; the program has
    // room for 20 transforms.
    read(kInstancesParam,
         [&](const PF_ParamDef &d) { s.instances = std::clamp<A_long>(d.u.sd.value, 0, kMaxInstances); });
    // Read by index, 19 and 20, though the parameter table gives these two the ids 21 and 22.
    read(kShapeSize1OffsetParam, [&](const PF_ParamDef &d) { s.shapeSize1Offset = pixelStep(d.u.fs_d.value); });
    read(kShapeSize2OffsetParam, [&](const PF_ParamDef &d) { s.shapeSize2Offset = pixelStep(d.u.fs_d.value); });
    read(kPositionXOffsetParam, [&](const PF_ParamDef &d) { s.positionXOffset = pixelStep(d.u.fs_d.value); });
    read(kPositionYOffsetParam, [&](const PF_ParamDef &d) { s.positionYOffset = pixelStep(d.u.fs_d.value); });
    // A positive step shrinks: 10 percent becomes 0.1, and instance 3 is placed at 1 - 0.3 = 0.7
    // of its size.
    read(kScaleXOffsetParam, [&](const PF_ParamDef &d) { s.scaleXOffset = fraction(d.u.fs_d.value); });
    read(kScaleYOffsetParam, [&](const PF_ParamDef &d) { s.scaleYOffset = fraction(d.u.fs_d.value); });
    read(kRotationOffsetParam, [&](const PF_ParamDef &d) { s.rotationOffset = static_cast<float>(d.u.fs_d.value); });
    read(kOpacityOffsetParam, [&](const PF_ParamDef &d) { s.opacityOffset = fraction(d.u.fs_d.value); });
}

void ShapeTrailRender::buildProgram()
{
    // A program that exists fits the current shape, since setShapeType drops it on a change. While
    // there is none, each draw tries again.
    if (quad_.program)
        return;
    std::optional<std::string> fragment = trailFragmentSource(settings_.shapeType);
    if (!fragment)
        return;
    quad_.program = makeFullFrameQuadProgram(std::move(*fragment));
}

void ShapeTrailRender::setUniforms(OpenglShader &program, float multiplier16bit, const Vector2d &viewSize)
{
    const TrailSettings &s = settings_;
    program.setUniform1f("multiplier16bit", multiplier16bit);
    program.setUniform1f("shapeSize1", s.shapeSize1);
    program.setUniform1f("shapeSize2", s.shapeSize2);
    program.setUniform2f("center", s.center);
    // A stroke travels under the shadow's names.
    program.setUniform1f("drawShadow", s.drawShadow ? 1.0f : 0.0f);
    program.setUniform1f("shadowSize", s.drawShadow ? s.shadowSize : s.strokeSize);
    program.setUniform1f("shadowAlpha", s.drawShadow ? s.shadowOpacity : s.strokeOpacity);
    program.setUniform4f("shadowColor", s.drawShadow ? s.shadowColor : s.strokeColor);
    // Has to run before the count, transforms and reach are sent. The count can be below
    // s.instances, as instances faded to nothing are dropped: with 5 instances and an opacity step
    // of 0.3, instance 4 is at 1 - 1.2 = -0.2, so 4 are left.
    layOutTrail(s, instances_);
    program.setUniform1i("instances", instances_.count);
    program.setUniform1f("shapeSize1Offset", s.shapeSize1Offset);
    program.setUniform1f("shapeSize2Offset", s.shapeSize2Offset);
    program.setUniform1f("opacityOffset", s.opacityOffset);
    program.setUniform1f("bgAlpha", s.transparentBackground ? 0.0f : 1.0f);
    // The sign makes the shown side positive: a distance of -10, inside the shape, becomes 10 for
    // "Fill Inside" and stays hidden for "Fill Outside".
    program.setUniform1f("alphaFactor", s.fillOutside ? 1.0f : -1.0f);
    program.setUniform2f("viewPort", viewSize);

    // Entries past the count may hold an earlier layout; the shader's loops stop at instances and
    // do not read them.
    program.setUniformMatrix3fv("transforms", instances_.transforms.data(), instances_.count);
    program.setUniform1fv("reach", instances_.reach.data(), instances_.count);

    // The shape's own turn about its origin, applied in the instance's frame.
    Affine2D shapeTransform;
    Affine2D::fromRotationScaleTranslation(shapeTransform, s.center, s.center, Vector2d(1.0, 1.0),
                                           s.shapeRotation);
    program.setUniformMatrix3fv("shapeTransform", shapeTransform);
}

void ShapeTrailRender::draw(GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize)
{
    buildProgram();
    // Without a shape, or with a program that could not be built, the layer
    // stays as it was cleared.
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    program.setTexture("videoTexture", inputTexture, 0);
    setUniforms(program, multiplier16bit, viewSize);
    quad_.draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::ShapeTrail
