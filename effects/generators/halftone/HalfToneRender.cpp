/*
 * Reads the nine halftone parameters into members and redraws the layer with one full-frame quad.
 * The path runs one way: readParams fills the members, then draw turns them into uniforms and
 * takes only the texture, the 16-bit multiplier and the view size from its caller. On its own,
 * draw therefore uses whatever the last readParams left behind, preview divisor included.
 */
#include "effects/generators/halftone/HalfToneRender.hpp"

#include "effects/common/ParamLoop.hpp"
#include "effects/generators/halftone/HalfToneShaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>

using namespace gl;

namespace Orvyn::HalfTone {

namespace {

// Brings 8-bit channels to the 0 to 1 range the shader mixes in: 255 becomes 1.0 and 51 becomes
// 0.2.
Color4 colourOf(const PF_Pixel &p)
{
    return {p.red / 255.0, p.green / 255.0, p.blue / 255.0, p.alpha / 255.0};
}

} // namespace

HalfToneRender::HalfToneRender()
{
    quad_.program = makeFullFrameQuadProgram(halfToneFragmentSource());
}

PF_Err HalfToneRender::render(const RenderFrame &frame)
{
    // A parameter error does not stop the pass: the frame is drawn with the values the members
    // hold, and the error is returned afterwards.
    const PF_Err err = readParams(frame.inData);
    draw(frame.inputTexture, frame.multiplier16bit(), frame.size());
    return err;
}

PF_Err HalfToneRender::readParams(PF_InData &in_data)
{
    divisor_ = static_cast<float>(downsampleDivisor(in_data));
    ParamLoop params(in_data);
    params.read(1, [&](const PF_ParamDef &def) { size_ = static_cast<float>(def.u.sd.value); });
    // The angle arrives as 16.16 fixed point in degrees: 5898240 / 65536 is 90.
    params.read(2, [&](const PF_ParamDef &def) { rotation_ = def.u.ad.value / 65536.0; });
    params.read(3, [&](const PF_ParamDef &def) {
        // The shift drops the fraction of the 16.16 value, so 100.75 is read as 100.
        origin_.set(def.u.td.x_value >> 16, def.u.td.y_value >> 16);
    });
    params.read(4, [&](const PF_ParamDef &def) { foreground_ = colourOf(def.u.cd.value); });
    params.read(5, [&](const PF_ParamDef &def) { background_ = colourOf(def.u.cd.value); });
    params.read(6, [&](const PF_ParamDef &def) { transparentBackground_ = def.u.bd.value != 0; });
    params.read(7, [&](const PF_ParamDef &def) {
        // A saved value beyond the menu reads as its nearer end; the 1-based
        // value is clamped first, so that none can overflow.
        affectType_ = static_cast<AffectType>(std::clamp<A_long>(def.u.pd.value, 1, 4) - 1);
    });
    params.read(8, [&](const PF_ParamDef &def) { affectRange_ = def.u.fs_d.value / 100.0; });
    params.read(9, [&](const PF_ParamDef &def) { invertAffect_ = def.u.bd.value != 0; });
    return params.firstError();
}

void HalfToneRender::draw(GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize)
{
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    // A preview renders smaller: the cell (divided in single precision) and
    // the centre are full-size pixels. A cell of no size has no dots and no
    // grid to take a remainder by.
    const float size = size_ / divisor_;
    program.setUniform1f("size", std::max(size, 1e-3f));
    program.setUniform1f("bgAlpha", transparentBackground_ ? 0.0f : 1.0f);
    // The number indexes a vec4 in the shader's affect(), so the enum's order must match the order
    // of the values there.
    program.setUniform1i("affectType", static_cast<int>(affectType_));
    // The shader takes the cut, not the range: 30 percent is sent as 0.7, and weights below 0.7
    // make no dot.
    program.setUniform1f("affectRange", static_cast<float>(1.0 - affectRange_));
    program.setUniform1f("invertAffect", invertAffect_ ? 1.0f : 0.0f);
    program.setUniform2f("viewPort", viewSize);
    program.setUniform2f("origin", origin_ * (1.0 / divisor_));
    program.setUniform4f("foreground", foreground_);
    program.setUniform4f("background", background_);
    program.setUniform1f("rotation", static_cast<float>(rotation_ * 0.017453292519943));
    quad_.draw();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::HalfTone
