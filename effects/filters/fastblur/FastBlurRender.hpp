// Fast Blur's renderer: shrinks the input by a whole factor, blurs the small
// picture with the framework's separable Gaussian and enlarges the result
// into the layer, so the blur's cost falls with the square of the factor
// while its reach in output pixels grows with it (about amount x factor).
// With nothing to blur one pass copies the input. At "1x" both resamplings
// read texel centres, a copy each way: the blur then reads the input
// itself and draws into the layer, two passes instead of four. The
// textures between the passes are kept from render to render and remade
// only at another size; every pass writes all of its texels, so none is
// cleared. The last pass (the copy, the enlargement or the blur's second)
// writes the host's pixels itself where the render target allows it.
//
// The blur works on premultiplied red, green, blue, alpha, so the colour
// stored under transparent pixels weighs nothing: the shrink converts and
// premultiplies each texel of the input as it first reads it, and every
// pass after it mixes and writes premultiplied colour as it is.
#pragma once

#include "effects/filters/fastblur/FastBlurParams.hpp"
#include "effects/filters/fastblur/SmoothResample.hpp"
#include "framework/blur/SeparableGaussianBlur.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"
#include "framework/render/LastPass.hpp"

#include <glbinding/gl/types.h>

namespace Orvyn::FastBlur {

class FastBlurRender {
public:
    // Programs and objects are made on first use; no GL call here.
    FastBlurRender();
    ~FastBlurRender();

    FastBlurRender(const FastBlurRender &) = delete;
    FastBlurRender &operator=(const FastBlurRender &) = delete;

    void render(const RenderFrame &frame);

    // The factor and amount for this render, from the parameters.
    void readParams(PF_InData &in_data);
    // Or as given (already corrected for the preview).
    void setBlurSize(const BlurSize &size) { size_ = size; }
    // Draws the input (a texture of `size` texels) into the bound layer, or
    // as the host's pixels where `lastPass` asks and the render target
    // allows it (LastPass.hpp). The input texture stays the caller's: the
    // render sequence deletes it.
    void render(gl::GLuint inputTexture, float multiplier16bit, const Vector2d &size,
                LastPass lastPass = LastPass::Layer);

    int factor() const { return size_.factor; }
    int amount() const { return size_.amount; }
    // The kept textures of the shrunk picture, before and after its blur
    // (0 until a factor above 1 shrinks it), and the blur's own between its
    // passes (0 before the first blur).
    gl::GLuint shrunkTexture() const { return shrunk_.texture.name(); }
    gl::GLuint blurredTexture() const { return blurred_.texture.name(); }
    gl::GLuint blurIntermediateTexture() const { return blur_.intermediateTexture(); }

    // The shrunk picture's size: the layer's divided by the factor, rounded
    // down, and never below 1 x 1 however small the layer.
    static Vector2d smallSize(const Vector2d &size, int factor);

private:
    void copy(gl::GLuint inputTexture, float multiplier16bit, LastPass lastPass);

    // The copy program with the framework's quad, which every pass borrows.
    QuadObjects quad_;
    SmoothResample shrink_{ResampleRead::PremultipliedHostImage};
    SmoothResample enlarge_{ResampleRead::Premultiplied};
    SeparableGaussianBlur blur_;
    // The shrunk picture and its blur, kept from render to render while the
    // small size stays (RGBA32F, as the blur's own intermediate).
    KeptTexture shrunk_;
    KeptTexture blurred_;
    BlurSize size_;
};

} // namespace Orvyn::FastBlur
