/*
 * Turns the slicer's parameters into uniforms for one full-frame program that works out slice,
 * slide and custom layer per pixel. The program is made once in the constructor, since no
 * parameter changes its text. render() reads before it draws, and the fields carry the values
 * across, including the divisor that relates render pixels to full-size ones.
 */
#include "effects/filters/slicer/SlicerRender.hpp"

#include "effects/common/SweepGeometry.hpp"
#include "effects/filters/slicer/SlicerShaders.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>

using namespace gl;

namespace Orvyn::Slicer {

namespace {

// The shader uses bothDirection as a mix() factor, so it has to be exactly 0 or 1: a value between
// would blend the two kinds of slide.
float flag(bool on)
{
    return on ? 1.0f : 0.0f;
}

} // namespace

SlicerRender::SlicerRender()
{
    quad_.program = makeFullFrameQuadProgram(slicerFragmentSource());
}

void SlicerRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.inputTexture, frame.size());
}

void SlicerRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    divisor_ = static_cast<double>(downsampleDivisor(in_data));
    // The local keeps the previous count when the read fails. The shader divides the sweep's
    // extent by the count, hence at least 1.
    if (int slices = 0; readIntParam(in_data, unused, kSlices, slices))
        slices_ = std::max(slices, 1);
    readAngleParam(in_data, unused, kAngle, angle_);
    readPercentParam(in_data, unused, kOffsetRandom, offsetRandom_);
    readIntParam(in_data, unused, kOffsetSeed, offsetSeed_);
    readCheckboxParam(in_data, unused, kBothDirection, bothDirection_);
    // A fraction of the nominal width: at 0.25, slices nominally 40 pixels wide come out between
    // 30 and 50.
    readPercentParam(in_data, unused, kSizeRandom, sizeRandom_);
    readIntParam(in_data, unused, kSizeSeed, sizeSeed_);
    // Read only with texel fetches (premultipliedBilinear): 8-bit storage
    // gives the float upload's values. A layer that cannot be read leaves
    // no texture: no slice then shows a layer, never the last render's.
    Vector2d size;
    // Size and multiplier are not used after the call: the shader samples this layer at the
    // input's normalised coordinates.
    float multiplier = 1.0f;
    if (!readLayerParam(in_data, unused, kCustomLayer, customLayer_, UploadFormat::Exact, size, multiplier))
        customLayer_ = KeptTexture();
    readPercentParam(in_data, unused, kLayerOpacity, layerOpacity_);
    readIntParam(in_data, unused, kLayerSeed, layerSeed_);
    if (int edge = 0; readPopupParam(in_data, unused, kEdgeType, edge))
        edgeType_ = std::clamp(edge, 0, 3);
}

void SlicerRender::draw(GLuint inputTexture, const Vector2d &viewSize)
{
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    // Slices are cut across the full-size frame.
    setSweepUniforms(program, angle_, viewSize * divisor_);
    // Slides are computed in full-size pixels but applied in render pixels. At divisor 2, a slide
    // of 100 becomes 50.
    program.setUniform1f("previewDivisor", static_cast<float>(divisor_));
    program.setUniform2f("viewSize", viewSize);
    program.setTexture("t0", inputTexture, 0);
    program.setTexture("t1", customLayer_.texture.name(), 1);
    program.setUniform1f("count", static_cast<float>(slices_));
    program.setUniform1f("offsetRandom", static_cast<float>(offsetRandom_));
    // Seeds 0 to 10000 become 0 to 1. The shader adds 2 to this one and 4 to the layer's, so equal
    // seeds still hash different keys for size, offset and layer.
    program.setUniform1f("offsetRandomSeed", static_cast<float>(offsetSeed_ / 10000.0));
    program.setUniform1f("bothDirection", flag(bothDirection_));
    program.setUniform1f("sizeRandom", static_cast<float>(sizeRandom_));
    program.setUniform1f("sizeRandomSeed", static_cast<float>(sizeSeed_ / 10000.0));
    program.setUniform1f("layerRandomSeed", static_cast<float>(layerSeed_ / 10000.0));
    program.setUniform1f("layerAlpha", static_cast<float>(layerOpacity_));
    // Texture name 0 means no custom layer, and the shader then skips reading t1.
    program.setUniform1f("hasCustomLayer", flag(customLayer_.texture.name() != 0));
    program.setUniform1i("edgeType", edgeType_);
    quad_.draw();
    // Unit 0 comes last so that it is the active unit afterwards.
    for (int unit : {1, 0}) {
        glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace Orvyn::Slicer
