/*
 * Draws the engraving in one full-frame pass over the input. Settings are stored as the parameters
 * give them, in full-size pixels where they are lengths, and are divided by the preview divisor
 * only as they are handed to the shader. Render therefore reads the parameters, divisor included,
 * before it draws.
 */
#include "effects/generators/engravelines/EngraveLinesRender.hpp"

#include "effects/generators/engravelines/EngraveLinesShaders.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::Brickwork {

EngraveLinesRender::EngraveLinesRender()
{
    quad_.program = makeFullFrameQuadProgram(engraveLinesFragmentSource());
}

void EngraveLinesRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.inputTexture, frame.multiplier16bit(), frame.size());
}

void EngraveLinesRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    divisor_ = static_cast<double>(downsampleDivisor(in_data));
    readSliderParam(in_data, unused, 1, waveWidth_);
    readSliderParam(in_data, unused, 2, waveHeight_);
    // The reader's index is the position in the parameter list, not the saved id: "Threshold"
    // stands third, although its id is 2.
    readPercentParam(in_data, unused, 3, threshold_);
    readColorParam(in_data, unused, 4, waveColor_);
    readPointParam(in_data, unused, 6, center_);
    readCheckboxParam(in_data, unused, 5, useLayerColor_);
    readCheckboxParam(in_data, unused, 7, transparentBackground_);
}

void EngraveLinesRender::draw(GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize)
{
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    program.setUniform1f("threshold", static_cast<float>(threshold_));
    program.setUniform2f("viewPort", viewSize);
    // The centre is divided like the lengths, so the pattern keeps its place in a preview: (960,
    // 540) at divisor 2 is (480, 270).
    program.setUniform2f("origin", center_ * (1.0 / divisor_));
    program.setUniform1f("bgAlpha", transparentBackground_ ? 0.0f : 1.0f);
    program.setUniform1f("layerAlpha", useLayerColor_ ? 1.0f : 0.0f);
    // Every length of the engraving scales with a preview: the wave's
    // length and height, the line spacing and the thicknesses. Only the
    // one-pixel soft edge, which smooths the lines, stays in render pixels.
    program.setUniform1f("waveWidth", static_cast<float>(waveWidth_ / divisor_));
    // At divisor 2 a height of 10 is sent as 5, and lineScale as 0.5.
    program.setUniform1f("waveHeight", static_cast<float>(waveHeight_ / divisor_));
    program.setUniform1f("lineScale", static_cast<float>(1.0 / divisor_));
    program.setUniform4f("bgColor", waveColor_);
    quad_.draw();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::Brickwork
