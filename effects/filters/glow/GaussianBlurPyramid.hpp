// The glow's blur at several scales for one image size: a chain of blur
// levels, each at half the size of the one before, and an 8-bit RGBA
// texture holding each level's result (PyramidLayout.hpp gives how many
// and their sizes).
//
// Level 0 is the luma-thresholded blur of the source at full size; level i
// the blur of level i - 1 at its own, halved, size, with sigma one larger.
// The results keep the source's channel order (the host's, alpha first).
//
// A pyramid is made for one size and kept for it: its levels' programs are
// built on the first run and its textures live until it goes, which needs
// a context of the plug-in current (the textures and programs are shared by
// the plug-in's contexts). It keeps no per-context object: its levels draw
// with a quad the caller lends, so a pyramid may go in any context.
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/glow/GlowBlurLevel.hpp"
#include "framework/gl/GlObject.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/render/KeptTexture.hpp"

#include <glbinding/gl/types.h>

#include <memory>
#include <vector>

namespace Orvyn::Glow {

class GaussianBlurPyramid {
public:
    // At most min(maxLevels, levels) levels, fewer when the image is small;
    // none for an empty or a 1 x 1 (or 2 x 2) image. A preview (a layer
    // rendered at 1/previewDivisor of its full size) gets the full render's
    // levels as PyramidLayout.hpp lays them out for it. Makes the level
    // textures' storage (8-bit RGBA, contents undefined until the first
    // run): a context of the plug-in must be current.
    GaussianBlurPyramid(int width, int height, int maxLevels, int levels, int previewDivisor = 1);
    virtual ~GaussianBlurPyramid();

    GaussianBlurPyramid(const GaussianBlurPyramid &) = delete;
    GaussianBlurPyramid &operator=(const GaussianBlurPyramid &) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int previewDivisor() const { return previewDivisor_; }
    int levelCount() const { return levels_; }
    // The level textures in level order.
    std::vector<gl::GLuint> textures() const;
    const std::vector<Vector2d> &sizes() const { return sizes_; }
    // How much smaller than the full render's each level's sigma is.
    const std::vector<double> &sigmaScales() const { return sigmaScales_; }
    const GlowBlurLevel &level(int i) const { return *blurLevels_.at(static_cast<std::size_t>(i)); }

    // Blurs `source` (a texture of the pyramid's size) into every level,
    // level i with sigma sigmaBase + 1 + i (times its scale in a preview),
    // level 0 keeping only texels that pass `threshold`. Nothing happens
    // without levels. The render target must have a layer on its stack;
    // `quad` is lent to the levels.
    void run(EffectQuad2D &quad, gl::GLuint source, int sigmaBase, double threshold);

private:
    int width_;
    int height_;
    int previewDivisor_;
    int levels_ = 0;
    // Declared before the levels: the levels go first, then their results.
    std::vector<KeptTexture> textures_;
    std::vector<std::unique_ptr<GlowBlurLevel>> blurLevels_;
    std::vector<Vector2d> sizes_;
    std::vector<double> sigmaScales_;
};

} // namespace Orvyn::Glow
