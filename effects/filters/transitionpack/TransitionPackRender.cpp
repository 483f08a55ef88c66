/*
 * Renders the transition in one full-frame pass: readParams refreshes the stored settings and the
 * end layer's texture, then draw scales the pixel measures to the preview, eases the lens values,
 * works out one matrix per layer and hands the lot to the fragment shader. Progress drives
 * everything, as the cross-fade factor, as input to the easing and as the position on the colour
 * treatment's rise and fall. Settings live in members between renders, so one that cannot be read
 * keeps its earlier value, while the end layer is dropped instead. Draw relies on readParams
 * having run for the same frame.
 */
#include "effects/filters/transitionpack/TransitionPackRender.hpp"

#include "effects/filters/transitionpack/TransitionPackShaders.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace gl;

namespace Orvyn::TransitionPack {

namespace {

// Choices count from zero in the order of kEaseModes, so 1 is "Static End"; other numbers fall
// back to PingPong. Reordering that list would silently swap the modes here.
EaseMode easeMode(int choice)
{
    return choice == 1 ? EaseMode::StaticEnd : EaseMode::PingPong;
}

// A pop-up's zero-based choice, kept when it cannot be read.
template <class Mode>
void readMode(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, Mode &mode, Mode (*from)(int))
{
    int choice = 0;
    // The converter runs on a successful read alone, since the 0 that choice starts with would
    // otherwise reset the stored mode to its first entry.
    if (readPopupParam(in_data, out_data, index, choice))
        mode = from(choice);
}

LayerMode layerMode(int choice)
{
    // The clamp keeps the cast inside the enum: a choice of 3 becomes 2, Mirror. The shader
    // receives this number as its layerMode, so the enum values, the pop-up order and the shader's
    // tests must agree.
    return static_cast<LayerMode>(std::clamp(choice, 0, 2));
}

} // namespace

TransitionPackRender::TransitionPackRender()
{
    quad_.program = makeFullFrameQuadProgram(transitionPackFragmentSource());
}

void TransitionPackRender::render(const RenderFrame &frame)
{
    // Reading comes first because draw binds the end layer's texture that readParams has just
    // fetched or cleared.
    readParams(frame.inData);
    draw(frame.inData, frame.inputTexture, frame.multiplier16bit(), frame.size());
}

void TransitionPackRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    TransformParams &t = transform_;
    Vector2d layerSize;
    float layerMultiplier = 1.0f;
    // Read only with texel fetches (sampleStraight): 8-bit storage gives
    // the float upload's values. A layer that cannot be read leaves no
    // texture: the end layer is then transparent, never the last render's.
    if (!readLayerParam(in_data, unused, 1, targetTexture_, UploadFormat::Exact, layerSize, layerMultiplier))
        targetTexture_ = KeptTexture();
    readMode(in_data, unused, 2, layerMode_, &layerMode);
    readPercentParam(in_data, unused, 3, t.progress);
    if (Vector2d center; readPointParam(in_data, unused, 5, center))
        center_ = center;
    readPercentParam(in_data, unused, 6, t.offsetX);
    readPercentParam(in_data, unused, 7, t.offsetY);
    readMode(in_data, unused, 8, t.offsetMode, &easeMode);
    readPercentParam(in_data, unused, 9, t.scaleX);
    readPercentParam(in_data, unused, 10, t.scaleY);
    readMode(in_data, unused, 11, t.scaleMode, &easeMode);
    readAngleParam(in_data, unused, 12, t.rotation);
    readMode(in_data, unused, 13, t.rotationMode, &easeMode);
    readPercentParam(in_data, unused, 23, distortionScale_);
    readPercentParam(in_data, unused, 24, chromaticAberrationScale_);
    readMode(in_data, unused, 25, distortionMode_, &easeMode);
    // Kept outside transform_ because it is a length in full-size pixels: toRenderPixels derives
    // the scaled copy from it. The offsets and scales are percentages and go straight into
    // transform_.
    readSliderParam(in_data, unused, 16, wigglePosition_);
    readAngleParam(in_data, unused, 17, t.wiggleRotation);
    readPercentParam(in_data, unused, 18, t.wiggleScale);
    readSliderParam(in_data, unused, 19, t.wiggleFrequency);
    readCheckboxParam(in_data, unused, 20, t.uniformWiggle);
    readColorParam(in_data, unused, 28, tintColor_);
    readPercentParam(in_data, unused, 29, tintStrength_);
    readPercentParam(in_data, unused, 30, hue_);
    readPercentParam(in_data, unused, 31, saturation_);
    readPercentParam(in_data, unused, 32, brightness_);
    readPercentParam(in_data, unused, 33, contrast_);
}

// Writes the scaled values into transform_ and leaves center_ and wigglePosition_ untouched, so
// repeated draws never divide an already divided number. It has to run before layerTransform reads
// transform_.
void TransitionPackRender::toRenderPixels(const PF_InData &in_data, const Vector2d &viewSize)
{
    const double divisor = static_cast<double>(downsampleDivisor(in_data));
    // At divisor 2 a centre of (960, 540) becomes (480, 270). The fallback is not divided, since
    // viewSize is already in render pixels.
    transform_.center = center_ ? *center_ * (1.0 / divisor) : viewSize * 0.5;
    transform_.wigglePosition = wigglePosition_ / divisor;
}

void TransitionPackRender::draw(PF_InData &in_data, GLuint inputTexture, float multiplier16bit,
                                const Vector2d &viewSize)
{
    if (!quad_.begin())
        return;
    toRenderPixels(in_data, viewSize);
    OpenglShader &program = *quad_.program;

    const double p = transform_.progress;
    program.setTexture("videoTexture0", inputTexture, 0);
    program.setTexture("videoTexture1", targetTexture_.texture.name(), 1);
    program.setUniform1i("layerMode", static_cast<int>(layerMode_));
    program.setUniform1f("multiplier16bit", multiplier16bit);
    program.setUniform2f("viewPort", viewSize);
    program.setUniform1f("factor", static_cast<float>(p));

    // With StaticEnd, an eased value of 0.25 and a scale of 0.4, the start layer gets -0.1 and the
    // end layer 0.4 * 0.75 = 0.3, so the end layer's distortion fades as the start layer's grows.
    // With PingPong both layers get -0.1.
    const double lens = easeFactor(distortionMode_, p);
    const double startLens = -(lens * distortionScale_);
    const double endLens = distortionMode_ == EaseMode::StaticEnd ? distortionScale_ * (1 - lens) : startLens;
    program.setUniform1f("lensDistortion0", static_cast<float>(startLens));
    program.setUniform1f("lensDistortion1", static_cast<float>(endLens));
    program.setUniform1f("chromaticAberration", static_cast<float>(lens * chromaticAberrationScale_));

    // Seconds, in double: whole frames of a 24000-scale clock are not whole
    // seconds.
    const double time =
        in_data.time_scale != 0 ? static_cast<double>(in_data.current_time) / in_data.time_scale : 0.0;
    // A layer whose placement cannot be inverted is scaled to nothing and
    // not drawn.
    const std::optional<Affine2D> start = layerTransform(transform_, Layer::Start, time, viewSize);
    const std::optional<Affine2D> end = layerTransform(transform_, Layer::End, time, viewSize);
    // The identity matrix is a mere placeholder for a missing placement: the shader returns
    // transparent on a layerShown of 0 before it uses the matrix.
    program.setUniformMatrix3fv("transform0", start.value_or(Affine2D()));
    program.setUniformMatrix3fv("transform1", end.value_or(Affine2D()));
    program.setUniform1i("layerShown0", start.has_value() ? 1 : 0);
    program.setUniform1i("layerShown1", end.has_value() ? 1 : 0);

    // The colour treatment is absent at both ends and full in the middle.
    const double v = 1 - std::fabs(1 - 2 * p);
    program.setUniform4f("tintColor", tintColor_);
    // The weight v is 0 at progress 0 and 1, and 1 at 0.5; at 0.25 it is 1 - |1 - 0.5| = 0.5.
    // Tint, hue and brightness rest at 0, whereas saturation and contrast are multipliers resting
    // at 1, hence their + 1: a saturation of -0.4 gives 0.8 there. Hue is a fraction of a full
    // turn, sent in radians.
    program.setUniform1f("tint", static_cast<float>(v * tintStrength_));
    program.setUniform1f("hueAdjust", static_cast<float>(v * hue_ * 6.2831853));
    program.setUniform1f("saturation", static_cast<float>(v * saturation_ + 1));
    program.setUniform1f("brightness", static_cast<float>(v * brightness_));
    program.setUniform1f("contrast", static_cast<float>(v * contrast_ + 1));

    quad_.draw();
    // Counting down leaves texture unit 0 active once both units are unbound.
    for (int unit : {1, 0}) {
        glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

} // namespace Orvyn::TransitionPack
