/*
 * Draws the layer through one of two glitch programs, chosen by a pop-up and animated by the layer
 * time. Each render reads the look and speed into the object's fields, then draws from them, so
 * the read has to come before the draw.
 */
#include "effects/filters/signalglitch/GlitchRender.hpp"

#include "effects/common/ParamLoop.hpp"
#include "effects/filters/signalglitch/GlitchShaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::SignalGlitch {

// Both programs are made up front, so changing the look between frames only selects another
// pointer.
GlitchRender::GlitchRender()
    : blockGlitchProgram_(makeEffectQuad2DProgram(blockGlitchFragmentSource())),
      badTvProgram_(makeEffectQuad2DProgram(badTvFragmentSource()))
{
}

PF_Err GlitchRender::render(const RenderFrame &frame)
{
    // The error is held until after the draw: a failed read still produces a picture, from the
    // fields as they stand.
    const PF_Err err = readParams(frame.inData);
    draw(frame.inData, frame.width, frame.height, frame.inputTexture, frame.multiplier16bit());
    return err;
}

PF_Err GlitchRender::readParams(PF_InData &in_data)
{
    ParamLoop params(in_data);
    // Only the first choice is Block Glitch; any other value is Bad TV.
    params.read(1, [&](const PF_ParamDef &def) {
        glitchType_ = def.u.pd.value - 1 == 0 ? GlitchType::BlockGlitch : GlitchType::BadTv;
    });
    params.read(2, [&](const PF_ParamDef &def) { speed_ = static_cast<float>(def.u.fs_d.value); });
    return params.firstError();
}

void GlitchRender::draw(const PF_InData &in_data, int width, int height, GLuint inputTexture, float multiplier16bit)
{
    OpenglShader &program = glitchType_ == GlitchType::BlockGlitch ? *blockGlitchProgram_ : *badTvProgram_;
    if (!quad_.begin(program))
        return;
    // The layer time in seconds, scaled, in float as the looks were made.
    const float seconds =
        in_data.time_scale != 0 ? static_cast<float>(in_data.current_time) / static_cast<float>(in_data.time_scale)
                                : 0.0f;
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    // With current_time 50, time_scale 25 and speed 1.5, iTime is 2 x 1.5 = 3. At speed 0 it is 0
    // at every frame, which freezes the pattern.
    program.setUniform1f("iTime", seconds * speed_);
    program.setUniform2f("texSize", static_cast<float>(width), static_cast<float>(height));
    program.setUniform1f("previewDivisor", static_cast<float>(downsampleDivisor(in_data)));
    quad_.draw();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::SignalGlitch
