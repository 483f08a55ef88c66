// "QX Half Tone": the layer redrawn as a halftone screen of dots in the
// foreground colour over the background colour (or alone on transparency).
#pragma once

#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Color4.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"

namespace Orvyn::HalfTone {

enum class AffectType { Luminosity = 0, Red, Green, Blue };

class HalfToneRender {
public:
    HalfToneRender();

    // The render command's part: the parameters at the current time (those
    // the host will not hand out keep their values), then the pass. Returns
    // the host's first answer other than 0 to the parameter calls.
    PF_Err render(const RenderFrame &frame);

    PF_Err readParams(PF_InData &in_data);
    void draw(gl::GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize);

private:
    QuadObjects quad_;
    // The parameters' defaults until read; the centre until then is the
    // layer's corner. The cell and the centre stay in full-size pixels, as
    // the parameters hold them, and are divided by this render's preview
    // divisor when drawn: one the host will not hand out is divided once.
    float size_ = 25;
    float divisor_ = 1;
    double rotation_ = 0;  // degrees
    Vector2d origin_;      // whole full-size pixels
    Color4 foreground_{0, 0, 0, 1};
    Color4 background_{1, 1, 1, 1};
    bool transparentBackground_ = false;
    AffectType affectType_ = AffectType::Luminosity;
    double affectRange_ = 1.0;
    bool invertAffect_ = false;
};

} // namespace Orvyn::HalfTone
