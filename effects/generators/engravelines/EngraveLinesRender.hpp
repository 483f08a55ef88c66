// "QX Engrave Lines": the layer redrawn as an engraving of six layers of
// wavy lines over white or transparent paper.
#pragma once

#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Color4.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"

namespace Orvyn::Brickwork {

class EngraveLinesRender {
public:
    EngraveLinesRender();

    void render(const RenderFrame &frame);

    void readParams(PF_InData &in_data);
    void draw(gl::GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize);

private:
    QuadObjects quad_;
    // The wave sizes and the centre as the parameters hold them (full-size
    // pixels) and the preview divisor of this render: a value the host will
    // not hand out keeps its last value, divided once.
    double waveWidth_ = 50;
    double waveHeight_ = 10;
    double divisor_ = 1;
    double threshold_ = 1.0;
    Color4 waveColor_{23 / 255.0, 37 / 255.0, 50 / 255.0, 1.0};
    bool useLayerColor_ = false;
    Vector2d center_; // full-size pixels
    bool transparentBackground_ = false;
};

} // namespace Orvyn::Brickwork
