// "QX Skin Retouch": pixels of skin hue replaced by a bilateral blur of
// their neighbourhood, then every pixel whitened, reddened and pinked, in
// one full-frame pass whose program is generated for the blur size and the
// preview's divisor.
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/LastPass.hpp"

#include <glbinding/gl/types.h>

namespace Orvyn::SkinRetouch {

class SkinRetouchRender {
public:
    SkinRetouchRender() = default;

    // The smart render's part: the parameters at the current time, then
    // the pass, drawn whatever came of the reads. Returns the host's first
    // answer other than 0 to the parameter calls.
    PF_Err render(const RenderFrame &frame);

    // The pass into the bound layer, or as the host's pixels where
    // `lastPass` asks and the render target allows it (LastPass.hpp), the
    // program generated again first when the blur size or the preview's
    // divisor changed.
    void draw(gl::GLuint inputTexture, float multiplier16bit, int width, int height,
              LastPass lastPass = LastPass::Layer);

    // Whether the next draw generates its program.
    bool needsRebuild() const { return rebuild_; }

private:
    PF_Err readParams(PF_InData &in_data);
    // The program is generated for both: a change of either rebuilds it,
    // anything else is a uniform.
    void setBlur(float size, int divisor);

    EffectQuad2D quad_;
    // The fields start at the parameters' defaults but for the blur size,
    // which starts at 10: the first render generates the program whatever
    // the project holds.
    float blurSize_ = 10.0f;
    int divisor_ = 1;
    float skinColorRange_ = 0.1f;
    float whitening_ = 0.3f;
    float redden_ = 0.0f;
    float pinking_ = 0.0f;
    bool rebuild_ = true;
    // Whether the built program holds the blur's rows and weights.
    bool blurUniformsSet_ = false;
};

} // namespace Orvyn::SkinRetouch
