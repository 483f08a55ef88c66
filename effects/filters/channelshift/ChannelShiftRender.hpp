// "QX Channel Shift": red, green and blue moved apart along a direction,
// each scaled about the layer's centre and pushed towards white or black,
// in one full-frame pass. Shifted channels wrap around the layer's edges;
// alpha stays where it is.
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/channelshift/ChannelTransforms.hpp"
#include "framework/math/Vector3d.hpp"
#include "framework/plugin/RenderFrame.hpp"

#include <glbinding/gl/types.h>

namespace Orvyn::ChannelShift {

class ChannelShiftRender {
public:
    ChannelShiftRender();

    // The render command's part: the parameters at the current time, then
    // the pass, drawn whatever came of the reads. Returns the host's first
    // answer other than 0 to the parameter calls.
    PF_Err render(const RenderFrame &frame);

    void setChannelOrder(int order) { geometry_.channelOrder = order; }
    void setShiftDistance(float pixels) { geometry_.shiftDistance = pixels; }
    void setShiftAngle(float degrees) { geometry_.shiftAngle = degrees; }
    void setLightness(float r, float g, float b) { lightness_.set(r, g, b); }
    void setScale(float r, float g, float b) { geometry_.channelScale.set(r, g, b); }

    // The pass into the bound layer, the transforms made for a layer of
    // width x height.
    void draw(gl::GLuint inputTexture, float multiplier16bit, int width, int height);

private:
    PF_Err readParams(PF_InData &in_data);

    EffectQuad2D quad_;
    ChannelShiftGeometry geometry_;
    Vector3d lightness_; // -1 (black) .. 1 (white) per channel
};

} // namespace Orvyn::ChannelShift
