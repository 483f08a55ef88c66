/*
 * Runs a chain of blur levels in which each level reads the texture the previous one wrote. The
 * constructor takes the layout and creates one blur level and one kept texture per entry, so
 * sizes, scales, levels and textures share an index. run then walks that index upwards, and its
 * order matters because every level after the first depends on the result before it.
 */
#include "effects/filters/glow/GaussianBlurPyramid.hpp"

#include "effects/filters/glow/PyramidLayout.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <algorithm>

namespace Orvyn::Glow {

GaussianBlurPyramid::GaussianBlurPyramid(int width, int height, int maxLevels, int levels, int previewDivisor)
    : width_(width), height_(height), previewDivisor_(std::max(previewDivisor, 1))
{
    const std::vector<PyramidLevel> layout = pyramidLevels(width, height, maxLevels, levels, previewDivisor_);
    levels_ = static_cast<int>(layout.size());
    // An empty layout leaves all the vectors empty, and run and textures then have nothing to
    // visit.
    if (levels_ < 1)
        return;

    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    for (const PyramidLevel &level : layout) {
        sizes_.push_back(level.size);
        sigmaScales_.push_back(level.sigmaScale);
    }
    textures_.reserve(sizes_.size());
    blurLevels_.reserve(sizes_.size());
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        // Only level 0 is a threshold level; later ones blur what it already masked.
        blurLevels_.push_back(std::make_unique<GlowBlurLevel>(i == 0));
        // Every level's second pass writes all of its texels: the storage
        // needs no contents first.
        target.keepTexture(textures_.emplace_back(), sizes_[i], OpenglRenderTarget::TextureStorage::Unorm8);
    }
}

GaussianBlurPyramid::~GaussianBlurPyramid() = default;

// The names are still owned by the pyramid and are valid only while it lives.
std::vector<gl::GLuint> GaussianBlurPyramid::textures() const
{
    std::vector<gl::GLuint> names;
    names.reserve(textures_.size());
    for (const KeptTexture &texture : textures_)
        names.push_back(texture.texture.name());
    return names;
}

void GaussianBlurPyramid::run(EffectQuad2D &quad, gl::GLuint source, int sigmaBase, double threshold)
{
    if (levels_ < 1)
        return;
    gl::GLuint previous = source;
    for (std::size_t i = 0; i < blurLevels_.size(); ++i) {
        GlowBlurLevel &level = *blurLevels_[i];
        // With sigmaBase 3, level 0 gets sigma 4 and level 2 gets 6, each passed with its preview
        // scale. This goes before render, which rebuilds the programs if the rounded sigma
        // changed.
        level.setSigma(sigmaBase + 1 + static_cast<double>(i), sigmaScales_[i]);
        level.render(quad, sizes_[i], previous, textures_[i].texture.name(), threshold);
        previous = textures_[i].texture.name();
    }
}

} // namespace Orvyn::Glow
