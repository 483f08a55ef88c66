// "QX Transition Pack": the input (start layer) blended into the "Target
// Layer" (end layer) as "Progress" runs from 0 to 100 %, both layers moved,
// scaled, turned, wiggled, lens-distorted and colour-treated on the way.
#pragma once

#include "effects/filters/transitionpack/LayerTransform.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Color4.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"

#include <optional>

namespace Orvyn::TransitionPack {

enum class LayerMode { Normal = 0, Repeat = 1, Mirror = 2 };

class TransitionPackRender {
public:
    TransitionPackRender();

    // The render command's part: the parameters at the current time, then
    // the pass. The end layer's texture is kept for the next render while
    // its size stays.
    void render(const RenderFrame &frame);

    void readParams(PF_InData &in_data);
    void draw(PF_InData &in_data, gl::GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize);

private:
    // The sizes read in full-size layer pixels, as the render's pixels: a
    // preview (downsample) is the full render made smaller.
    void toRenderPixels(const PF_InData &in_data, const Vector2d &viewSize);

    QuadObjects quad_;
    KeptTexture targetTexture_; // the end layer; none reads as transparent

    // Every field starts at its parameter's default: a parameter the host
    // does not hand out on the first render leaves a sensible value.
    LayerMode layerMode_ = LayerMode::Mirror;
    TransformParams transform_;
    // Full-size layer pixels, as the host hands them at every downsample.
    // "Center" unread so far is the middle of the layer, its default.
    std::optional<Vector2d> center_;
    double wigglePosition_ = 0;
    double distortionScale_ = 0;
    double chromaticAberrationScale_ = 0;
    EaseMode distortionMode_ = EaseMode::PingPong;
    Color4 tintColor_{1.0, 0.0, 100.0 / 255.0, 1.0};
    double tintStrength_ = 0;
    double hue_ = 0;
    double saturation_ = 0;
    double brightness_ = 0;
    double contrast_ = 0;
};

} // namespace Orvyn::TransitionPack
