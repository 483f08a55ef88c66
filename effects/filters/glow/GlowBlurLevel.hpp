// One level of the glow's blur pyramid: a two-pass separable Gaussian
// (down the columns into the level's own intermediate texture, then along
// the rows into the destination) whose GLSL is generated from the level's
// sigma (GlowBlurSource.hpp). The first level of a pyramid reads the input
// layer in its first pass, premultiplying it and masking it by luma; every
// other pass blurs premultiplied colour as it is. Each pass has a program of
// its own: the second pass reads a texture of its own size, whose centre
// tap is one fetch.
//
// Steps are whole texels of the level's own size, so a level reading a
// source twice its size (every level after the first) also halves it, the
// linear filter doing the averaging.
//
// The intermediate texture is 8-bit RGBA and kept from render to render
// while the level's size stays (a level always renders at the size it was
// built for); both passes write every texel, so neither clears first. The
// programs are made on the first render after construction or after the
// rounded sigma changes. The quad is lent by the caller (see
// GaussianBlurPyramid::run).
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "framework/blur/BlurSigma.hpp"
#include "framework/gl/GlObject.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/render/KeptTexture.hpp"

#include <glbinding/gl/types.h>

#include <memory>

namespace Orvyn::Glow {

class GlowBlurLevel {
public:
    // Sigma 2 to begin with, its radius by the rule. No GL call.
    explicit GlowBlurLevel(bool thresholdPass);
    ~GlowBlurLevel();

    GlowBlurLevel(const GlowBlurLevel &) = delete;
    GlowBlurLevel &operator=(const GlowBlurLevel &) = delete;

    // The program is made again only when sigma rounds to another integer.
    // A preview's level blurs with it on texels 1 / `previewScale` times as
    // wide (scaledBlurRadius): the rounded sigma and the reach times the
    // scale.
    void setSigma(double sigma, double previewScale = 1.0);

    // Blurs `source` into `destination`, a texture of `size` texels; the
    // threshold (the "Threshold" fraction: the higher, the more passes)
    // matters on a threshold level only. The render target must have a
    // layer on its stack: both passes return to it. An empty size draws
    // nothing.
    void render(EffectQuad2D &quad, const Vector2d &size, gl::GLuint source, gl::GLuint destination,
                double threshold);

    bool thresholdPass() const { return thresholdPass_; }
    double roundedSigma() const { return sigma_.rounded(); }
    int radius() const { return sigma_.radius(); }
    const Vector2d &viewSize() const { return viewSize_; }
    bool rebuildPending() const { return rebuild_; }
    // The texture between the passes, 0 before the first render.
    gl::GLuint intermediateTexture() const { return tempTexture_.texture.name(); }

private:
    void drawPass(EffectQuad2D &quad, OpenglShader &program, gl::GLuint source, float texelX, float texelY,
                  float threshold);

    // Down the columns: the input layer on a threshold level, the level
    // before elsewhere.
    std::unique_ptr<OpenglShader> firstProgram_;
    // Along the rows, from the texture between the passes.
    std::unique_ptr<OpenglShader> secondProgram_;
    KeptTexture tempTexture_; // between the passes, kept while the size stays
    BlurSigma sigma_;
    bool rebuild_ = true;
    bool thresholdPass_;
    Vector2d viewSize_;
};

} // namespace Orvyn::Glow
