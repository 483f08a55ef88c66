// "QX Glow"'s renderer: cuts the bright parts out of the input by luma,
// blurs them at up to five scales (GaussianBlurPyramid), sums the scales
// with weights from "Size" and "Intensity" into one glow and lays it over
// the input in the chosen blend mode, in one pass (BlendLayer).
//
// Pyramids are kept by layer size (and preview divisor), so a sequence of
// frames of one size builds its levels once; after more than twenty sizes
// the cache is emptied and starts again. A preview's pyramid has the full
// render's levels (PyramidLayout.hpp), so a preview is the full render made
// smaller.
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/glow/BlendLayer.hpp"
#include "effects/filters/glow/GaussianBlurPyramid.hpp"
#include "effects/filters/glow/GlowParams.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/LastPass.hpp"

#include <glbinding/gl/types.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvyn::Glow {

class GlowRender {
public:
    // Level i blurs with sigma kSigmaBase + 1 + i.
    static constexpr int kSigmaBase = 2;
    // A cache holding more pyramids than this is emptied at the next render.
    static constexpr std::size_t kMaxCachedPyramids = 20;
    static constexpr int kMaxLevels = 10;
    static constexpr int kWantedLevels = 5;
    // Previews smaller than this are laid out as at this divisor: a level
    // below a pixel of the preview adds nothing more.
    static constexpr long kMaxPreviewDivisor = 64;

    // No GL call: programs and objects are made on first use.
    GlowRender();
    ~GlowRender();

    GlowRender(const GlowRender &) = delete;
    GlowRender &operator=(const GlowRender &) = delete;

    void render(const RenderFrame &frame);

    // Reads the four parameters at the command's current time. One the host
    // will not hand out keeps the value it had (its default until a read
    // succeeds); a blend mode outside the list is taken as the nearest mode.
    void readParams(PF_InData &in_data);
    // The preview's divisor (the downsample's denominator, 1 at full size),
    // which readParams takes from the command: the pyramid of a preview
    // has the full render's levels, so its glow reaches as far over the
    // picture.
    void setPreviewDivisor(long divisor);
    int previewDivisor() const { return previewDivisor_; }

    // Where the last pass writes (LastPass.hpp).
    using LastPass = Orvyn::LastPass;

    // Draws the glowing input (a texture of `size` texels, host channel
    // order, straight colour). The input texture stays the caller's.
    void render(gl::GLuint inputTexture, float multiplier16bit, const Vector2d &size,
                LastPass lastPass = LastPass::Layer);

    double threshold() const { return threshold_; }
    double size() const { return size_; }
    double intensity() const { return intensity_; }
    int blendMode() const { return blendMode_; }

    std::size_t cachedPyramids() const { return pyramids_.size(); }
    // The pyramid of the last render, null before the first.
    const GaussianBlurPyramid *lastPyramid() const { return lastPyramid_; }
    // Times the cache has been emptied.
    int cacheTrims() const { return cacheTrims_; }

private:
    GaussianBlurPyramid &pyramidFor(int width, int height, int previewDivisor);

    BlendLayer blendLayer_;
    // The quad every pyramid level draws with. Kept here rather than in the
    // levels: its vertex arrays are per context and can only be deleted in
    // their own, while a pyramid may go in whichever context trims the cache.
    EffectQuad2D levelQuad_;
    int sigmaBase_ = kSigmaBase;
    int previewDivisor_ = 1;
    int blendMode_ = kDefaultBlendMode;
    double threshold_ = kDefaultThreshold;
    double intensity_ = kDefaultIntensity;
    double size_ = kDefaultSize;
    std::vector<std::unique_ptr<GaussianBlurPyramid>> pyramids_;
    int cacheTrims_ = 0;
    const GaussianBlurPyramid *lastPyramid_ = nullptr;
};

} // namespace Orvyn::Glow
