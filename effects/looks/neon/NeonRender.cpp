#include "effects/looks/neon/NeonRender.hpp"

#include "effects/looks/distancefield/JumpFloodLevels.hpp"
#include "effects/looks/neon/NeonShaders.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <cmath>

using namespace gl;

namespace Orvyn::Neon {
namespace {

// "End Distance" normalises every distance of the pass. Read from outside
// as 0 or less it would divide by zero; this keeps the map finite.
constexpr double kSmallestEndDistance = 1e-6;
// Far beyond what the distance field reaches, and well inside int.
constexpr double kLongestReach = 1e6;
// A "Glow Random" below this glows every stroke fully.
constexpr double kSmallestGlowRandom = 0.01;
// How far a band's edges rise and fall, in layer pixels: a preview draws
// them over as many layer pixels, a fraction of a render pixel below
// half size, as the full render does before it is made smaller.
constexpr double kSoftEdge = 2.0;

std::array<Color4, kMaxColors> defaultColors()
{
    std::array<Color4, kMaxColors> colors;
    for (int i = 0; i < kMaxColors; ++i) {
        const PF_Pixel &p = kDefaultColors[i];
        colors[i] = Color4(p.red / 255.0, p.green / 255.0, p.blue / 255.0, p.alpha / 255.0);
    }
    return colors;
}

// A choice or count read from the host, held to the range the pass can use.
void readClamped(PF_InData &in_data, PF_ParamIndex index, bool popup, int &value, int low, int high)
{
    PF_OutData unused{};
    int read = value;
    if (popup ? readPopupParam(in_data, unused, index, read) : readIntParam(in_data, unused, index, read))
        value = std::clamp(read, low, high);
}

} // namespace

NeonRender::NeonRender() : colors_(defaultColors())
{
    strokes_.program = makeFullFrameQuadProgram(strokeFragmentSource());
}

// The stroke program and the quad, then the distance field (members in
// reverse order).
NeonRender::~NeonRender() = default;

void NeonRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    render(frame.inputTexture, frame.size(), LastPass::HostOutputWhereAllowed);
}

void NeonRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    divisor_ = static_cast<double>(downsampleDivisor(in_data));

    readClamped(in_data, kNeonTypeParam, true, neonType_, 0, kNeonTypeCount - 1);
    readClamped(in_data, kStrokeCountParam, false, strokeCount_, 1, kMaxStrokes);
    readSliderParam(in_data, unused, kStartDistanceParam, startRead_);
    readSliderParam(in_data, unused, kEndDistanceParam, endRead_);
    readSliderParam(in_data, unused, kStrokeWidthParam, strokeWidthRead_);
    readClamped(in_data, kDirectionParam, true, direction_, 0, kDirectionCount - 1);
    readPercentParam(in_data, unused, kVisibilityParam, visibility_);
    readIntParam(in_data, unused, kVisibilitySeedParam, visibilitySeed_);
    readClamped(in_data, kColorTypeParam, true, colorType_, 0, kColorTypeCount - 1);
    readClamped(in_data, kColorCountParam, false, colorCount_, 1, kMaxColors);
    for (int i = 0; i < colorCount_; ++i)
        readColorParam(in_data, unused, kColor1Param + i, colors_[i]);
    readIntParam(in_data, unused, kRandomSeedParam, randomSeed_);
    readSliderParam(in_data, unused, kGlowSizeParam, glowSizeRead_);
    readPercentParam(in_data, unused, kGlowOpacityParam, glowOpacity_);
    readPercentParam(in_data, unused, kGlowRandomParam, glowRandom_);
    readIntParam(in_data, unused, kGlowSeedParam, glowSeed_);
    readSliderParam(in_data, unused, kSmoothParam, smoothRead_);
    readClamped(in_data, kCompositeParam, true, composite_, 0, kCompositeCount - 1);
    readClamped(in_data, kQualityParam, true, quality_, 0, kQualityCount - 1);
}

double NeonRender::usableEndDistance() const
{
    // Either order is accepted: the larger is the end.
    const double end = std::max(startRead_, endRead_) / divisor_;
    if (!(end > kSmallestEndDistance))
        return kSmallestEndDistance;
    return std::min(end, kLongestReach);
}

int NeonRender::levelCount() const
{
    // The farthest a glow reaches, in whole render pixels, then in map
    // pixels rounded up.
    const double reach = usableEndDistance() + (strokeWidthRead_ + glowSizeRead_) / divisor_;
    const double pixels = std::ceil(std::clamp(reach, 0.0, kLongestReach));
    return jumpFloodLevelCount(static_cast<int>(std::ceil(pixels / downscale())));
}

void NeonRender::render(GLuint inputTexture, const Vector2d &viewSize, LastPass lastPass)
{
    glDisable(GL_BLEND);
    // "Smooth" is a sigma in map pixels of the full render; a preview's
    // blur is as wide in layer pixels.
    const DistanceMapScale scale = mapScale();
    distanceField_.run(inputTexture, viewSize, scale.reduction, levelCount(), neonType_, usableEndDistance(),
                       smoothRead_, scale.sigmaScale);

    // This context's vertex array is made on its first render here.
    if (!strokes_.begin())
        return;
    OpenglShader &program = *strokes_.program;
    setUniforms(program, viewSize);
    program.setTexture("t0", distanceField_.resultTexture(), 0);
    program.setTexture("t1", inputTexture, 1);
    setHostOutput(program, beginLastPass(lastPass));
    strokes_.draw();

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void NeonRender::setUniforms(OpenglShader &program, const Vector2d &viewSize)
{
    std::array<float, 4 * kMaxColors> colors{};
    for (int i = 0; i < kMaxColors; ++i) {
        colors[4 * i + 0] = static_cast<float>(colors_[i].r);
        colors[4 * i + 1] = static_cast<float>(colors_[i].g);
        colors[4 * i + 2] = static_cast<float>(colors_[i].b);
        colors[4 * i + 3] = static_cast<float>(colors_[i].a);
    }
    program.setUniform4fv("strokeColors", colors.data(), kMaxColors);
    program.setUniform1i("strokeCount", strokeCount_);
    program.setUniform1i("colorCount", colorCount_);
    program.setUniform1i("colorType", colorType_);
    program.setUniform1i("visibleDirection", direction_);
    program.setUniform1f("visibleSeed", static_cast<float>(visibilitySeed_ / 10000.0));
    program.setUniform1f("visibleValue", static_cast<float>(visibility_));
    program.setUniform1f("colorSeed", static_cast<float>(randomSeed_ / 10000.0));
    program.setUniform1f("edgeStartDist", static_cast<float>(std::min(startRead_, endRead_) / divisor_));
    program.setUniform1f("edgeEndDist", static_cast<float>(usableEndDistance()));
    program.setUniform1f("edgeSize", static_cast<float>(strokeWidthRead_ / divisor_));
    program.setUniform1f("glowSize", static_cast<float>(glowSizeRead_ / divisor_));
    program.setUniform1f("glowAlpha", static_cast<float>(glowOpacity_));
    program.setUniform1f("glowRandom", static_cast<float>(glowRandom_ < kSmallestGlowRandom ? 0.0 : glowRandom_));
    program.setUniform1f("glowSeed", static_cast<float>(glowSeed_ / 10000.0));
    program.setUniform1f("composite", static_cast<float>(composite_));
    program.setUniform2f("viewSize", viewSize);
    program.setUniform1f("softEdge", static_cast<float>(kSoftEdge / divisor_));
    // On a layer that clamps at 1 (any but a float one) a sum that has
    // reached 1 in every channel shows white, alone or over the layer.
    const bool clampsAtOne = OpenglRenderTarget::instance().colourFormat() != GL_RGBA32F;
    program.setUniform1i("saturatesAtOne", clampsAtOne ? 1 : 0);
}

} // namespace Orvyn::Neon
