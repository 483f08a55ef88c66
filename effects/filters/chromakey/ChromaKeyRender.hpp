// "QX Chroma Key": pixels near a key colour become transparent, with a soft
// edge, and lose the key's tint near it (ChromaKeyShaders.hpp). One
// full-frame pass on the framework's 20-byte quad.
#pragma once

#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Color4.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"

#include <glbinding/gl/types.h>

namespace Orvyn::ChromaKey {

// Parameter indices, as saved projects know them.
inline constexpr PF_ParamIndex kKeyColorParam = 1;
inline constexpr PF_ParamIndex kSimilarityParam = 2;
inline constexpr PF_ParamIndex kSmoothnessParam = 3;
inline constexpr PF_ParamIndex kSpillParam = 4;

// The sliders' defaults, which are also what a render uses for a slider
// the host has never handed out.
inline constexpr double kDefaultSimilarity = 80.0;
inline constexpr double kDefaultSmoothness = 70.0;
inline constexpr double kDefaultSpill = 100.0;

class ChromaKeyRender {
public:
    // No GL call: the program is built, and the quad made, on the first
    // draw.
    ChromaKeyRender();
    ChromaKeyRender(const ChromaKeyRender &) = delete;
    ChromaKeyRender &operator=(const ChromaKeyRender &) = delete;

    void render(const RenderFrame &frame);

    // "Key Color" and the three sliders at the current time; one the host
    // will not hand out keeps the value it had. The key's Cb and Cr follow
    // from its colour. Also the preview's divisor.
    void readParams(PF_InData &in_data);

    // The pass, into whatever framebuffer is bound: `inputTexture` as the
    // upload made it, `size` the layer's width and height in pixels. The
    // neighbourhood spans layer pixels: in a preview, a render pixel over
    // the divisor, so that the preview keys what the full render keys. A
    // program that could not be built draws nothing.
    void draw(gl::GLuint inputTexture, float multiplier16bit, const Vector2d &size);

private:
    QuadObjects quad_;
    Vector2d chromaKey_;
    Color4 keyColor_;
    // As entered, 0 to 1000.
    double similarity_ = kDefaultSimilarity;
    double smoothness_ = kDefaultSmoothness;
    double spill_ = kDefaultSpill;
    // Layer pixels per render pixel.
    double divisor_ = 1.0;
};

} // namespace Orvyn::ChromaKey
