/*
 * Draws the skin retouch pass and keeps the state that decides how much of it must be renewed.
 * Reading the parameters sends blur size and divisor through setBlur(), which flags a rebuild when
 * either changes. draw() then regenerates the program if flagged, uploads the blur uniforms once
 * per program and the tone amounts on every call. Reading has to come before drawing, because the
 * two share only the fields.
 */
#include "effects/filters/skinretouch/SkinRetouchRender.hpp"

#include "effects/common/ParamLoop.hpp"
#include "effects/filters/skinretouch/SkinRetouchSource.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

using namespace gl;

namespace Orvyn::SkinRetouch {

PF_Err SkinRetouchRender::render(const RenderFrame &frame)
{
    const PF_Err err = readParams(frame.inData);
    draw(frame.inputTexture, frame.multiplier16bit(), frame.width, frame.height, LastPass::HostOutputWhereAllowed);
    return err;
}

void SkinRetouchRender::setBlur(float size, int divisor)
{
    // The flag is only raised here and cleared by draw(), so a pending rebuild survives a second
    // call with equal values.
    if (size != blurSize_ || divisor != divisor_)
        rebuild_ = true;
    blurSize_ = size;
    divisor_ = divisor;
}

PF_Err SkinRetouchRender::readParams(PF_InData &in_data)
{
    const auto percent = [](const PF_ParamDef &def) {
        return static_cast<float>(static_cast<float>(def.u.fs_d.value) / 100.0);
    };
    // A "Skin Blur" that cannot be read keeps its value; the divisor is the
    // render's own and always applies.
    float size = blurSize_;
    ParamLoop params(in_data);
    params.read(1, [&](const PF_ParamDef &def) { size = static_cast<float>(def.u.fs_d.value); });
    params.read(2, [&](const PF_ParamDef &def) { skinColorRange_ = percent(def); });
    params.read(3, [&](const PF_ParamDef &def) { whitening_ = percent(def); });
    params.read(4, [&](const PF_ParamDef &def) { redden_ = percent(def); });
    params.read(5, [&](const PF_ParamDef &def) { pinking_ = percent(def); });
    setBlur(size, static_cast<int>(downsampleDivisor(in_data)));
    return params.firstError();
}

void SkinRetouchRender::draw(GLuint inputTexture, float multiplier16bit, int width, int height, LastPass lastPass)
{
    if (rebuild_) {
        quad_.setProgram(skinRetouchFragmentSource(blurSize_, divisor_));
        rebuild_ = false;
        // A newly linked program has its uniforms at zero, so the radius and weights must go up
        // again.
        blurUniformsSet_ = false;
    }
    // When this gives up, blurUniformsSet_ stays as it was and a later draw still uploads what is
    // due.
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program();
    // Program state: set once the program is built, kept until the next.
    if (!blurUniformsSet_) {
        // Size 10 at divisor 2 has 9 full-size taps, reach 4, so the radius is 2 and the weights
        // are taken at distances 0, 2 and 4.
        const BlurUniforms blur = blurUniforms(blurSize_, divisor_);
        program.setUniform1i("blurRadius", blur.radius);
        program.setUniform1fv("spatialWeight", blur.spatialWeight.data(), static_cast<int>(blur.spatialWeight.size()));
        blurUniformsSet_ = true;
    }
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    program.setUniform1f("skinColorRange", skinColorRange_);
    program.setUniform1f("whitening", whitening_);
    program.setUniform1f("pinking", pinking_);
    program.setUniform1f("redden", redden_);
    program.setUniform2f("viewSize", static_cast<float>(width), static_cast<float>(height));
    setHostOutput(program, beginLastPass(lastPass));
    quad_.draw();
    // Leaves unit 0 active with no texture bound, so later GL code does not inherit the input.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::SkinRetouch
