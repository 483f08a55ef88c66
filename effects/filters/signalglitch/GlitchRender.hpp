// "QX Signal Glitch": the layer distorted like a broken video signal, in
// one of two looks, changing with the layer time scaled by "Speed". It
// renders at 8, 16 and 32 bits per channel.
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "framework/plugin/RenderFrame.hpp"

namespace Orvyn::SignalGlitch {

enum class GlitchType { BlockGlitch = 0, BadTv = 1 };

class GlitchRender {
public:
    GlitchRender();

    // The smart render's part: the parameters at the current time, then the
    // pass. Returns the host's first answer other than 0 to the parameter
    // calls.
    PF_Err render(const RenderFrame &frame);

    PF_Err readParams(PF_InData &in_data);
    void draw(const PF_InData &in_data, int width, int height, gl::GLuint inputTexture, float multiplier16bit);

private:
    EffectQuad2D quad_;
    std::unique_ptr<OpenglShader> blockGlitchProgram_;
    std::unique_ptr<OpenglShader> badTvProgram_;
    GlitchType glitchType_ = GlitchType::BlockGlitch;
    float speed_ = 1.0f;
};

} // namespace Orvyn::SignalGlitch
