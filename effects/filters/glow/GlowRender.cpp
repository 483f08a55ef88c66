/*
 * Turns one frame into a glowing one: the parameters and preview divisor are read into members,
 * then the second render overload picks a cached pyramid, runs it on the input and hands its level
 * textures, with weights made from the current size and intensity, to the blend pass. That
 * overload reads no parameters itself, so it draws with whatever values the members hold.
 */
#include "effects/filters/glow/GlowRender.hpp"

#include "effects/filters/glow/BlendModes.hpp"
#include "effects/filters/glow/LevelWeights.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <cmath>

using namespace gl;

namespace Orvyn::Glow {

GlowRender::GlowRender() = default;

// The pyramids first, then the level quad and the blend pass.
GlowRender::~GlowRender()
{
    pyramids_.clear();
}

void GlowRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    render(frame.inputTexture, frame.multiplier16bit(), frame.size(), LastPass::HostOutputWhereAllowed);
}

void GlowRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    readPercentParam(in_data, unused, kThresholdParam, threshold_);
    readPercentParam(in_data, unused, kIntensityParam, intensity_);
    readPercentParam(in_data, unused, kSizeParam, size_);
    int mode = blendMode_;
    if (readPopupParam(in_data, unused, kBlendModeParam, mode))
        blendMode_ = clampBlendMode(mode);
    setPreviewDivisor(downsampleDivisor(in_data));
}

void GlowRender::setPreviewDivisor(long divisor)
{
    // Clamped as a long before narrowing, so 0 becomes 1 and 100 becomes 64; divisors beyond the
    // limit also share one cache key.
    previewDivisor_ = static_cast<int>(std::clamp<long>(divisor, 1, kMaxPreviewDivisor));
}

GaussianBlurPyramid &GlowRender::pyramidFor(int width, int height, int previewDivisor)
{
    // Tested before the lookup, so 21 pyramids can be held and the next call drops them all, even
    // one that would have matched. lastPyramid_ points into the cache and must be reset with it.
    if (pyramids_.size() > kMaxCachedPyramids) {
        pyramids_.clear();
        lastPyramid_ = nullptr;
        ++cacheTrims_;
    }
    for (const auto &pyramid : pyramids_) {
        if (pyramid->width() == width && pyramid->height() == height && pyramid->previewDivisor() == previewDivisor)
            return *pyramid;
    }
    // Held by pointer, so growing the vector leaves earlier pyramids, and lastPyramid_, where they
    // are.
    pyramids_.push_back(
        std::make_unique<GaussianBlurPyramid>(width, height, kMaxLevels, kWantedLevels, previewDivisor));
    return *pyramids_.back();
}

void GlowRender::render(GLuint inputTexture, float, const Vector2d &size, LastPass lastPass)
{
    const int width = static_cast<int>(std::lround(size.x));
    const int height = static_cast<int>(std::lround(size.y));
    // The framework never renders an empty layer; there would be nothing
    // to draw into.
    if (width < 1 || height < 1)
        return;
    GaussianBlurPyramid &pyramid = pyramidFor(width, height, previewDivisor_);
    lastPyramid_ = &pyramid;

    glDisable(GL_BLEND);
    pyramid.run(levelQuad_, inputTexture, sigmaBase_, threshold_);
    const std::vector<double> weights = levelWeights(pyramid.levelCount(), size_, intensity_);

    const bool hostOutput = beginLastPass(lastPass);
    // 8-bit input only (the effect declares no deep colour): its
    // multiplier is 1.
    blendLayer_.draw(inputTexture, pyramid.textures(), weights, blendMode_, 1.0f, 1.0f, hostOutput);
}

} // namespace Orvyn::Glow
