// The last pass of each heavy effect may write the host's pixels itself
// rather than the layer the composite turns into them: the bytes must be
// the composite's, over opaque, translucent and transparent pixels. Over a
// 16-bit or float layer the render target refuses such a pass and the
// pass draws into the layer as before.
#include "effects/filters/displacementmap/DisplacementMapRender.hpp"
#include "effects/filters/fastblur/FastBlurRender.hpp"
#include "effects/filters/skinretouch/SkinRetouchRender.hpp"
#include "effects/looks/bevel/BevelRender.hpp"
#include "effects/looks/bevel/BevelParams.hpp"
#include "effects/looks/neon/NeonRender.hpp"
#include "framework/render/LastPass.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

using namespace gl;

namespace Orvyn::testing {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Host texels (alpha first, RGBA32F) in blocks of 8 x 8 pixels that are
// transparent, translucent or opaque, so the looks find edges to draw
// along; every pixel's colour is its own, and so is a translucent one's
// alpha.
GlTexture mixedAlphaHostImage()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    std::vector<float> blockAlpha((kWidth / 8) * (kHeight / 8));
    for (float &alpha : blockAlpha) {
        const float pick = channel(random);
        alpha = pick < 0.3f ? 0.0f : pick < 0.6f ? -1.0f : 1.0f; // -1: translucent
    }
    std::vector<float> texels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float block = blockAlpha[(y / 8) * (kWidth / 8) + x / 8];
            const float alpha = block < 0.0f ? 0.05f + 0.9f * channel(random) : block;
            texels.insert(texels.end(), {alpha, channel(random), channel(random), channel(random)});
        }
    }
    return makeFloatTexture(kWidth, kHeight, texels.data());
}

// Float slider values handed to a renderer's readParams as a host checks
// them out; every other parameter is refused and keeps its default.
class GivenSliders {
public:
    explicit GivenSliders(std::map<PF_ParamIndex, double> values) : values_(std::move(values))
    {
        in_.inter.checkout_param = checkout;
        in_.inter.checkin_param = [](PF_ProgPtr, PF_ParamDef *) -> PF_Err { return PF_Err_NONE; };
        in_.effect_ref = reinterpret_cast<PF_ProgPtr>(this);
        in_.width = kWidth;
        in_.height = kHeight;
        in_.downsample_x = in_.downsample_y = {1, 1};
    }

    PF_InData &inData() { return in_; }

private:
    static PF_Err checkout(PF_ProgPtr ref, PF_ParamIndex index, A_long, A_long, A_u_long, PF_ParamDef *def)
    {
        const auto &values = reinterpret_cast<const GivenSliders *>(ref)->values_;
        const auto found = values.find(index);
        if (found == values.end())
            return PF_Err_BAD_CALLBACK_PARAM;
        *def = PF_ParamDef{};
        def->param_type = PF_Param_FLOAT_SLIDER;
        def->u.fs_d.value = found->second;
        return PF_Err_NONE;
    }

    std::map<PF_ParamIndex, double> values_;
    PF_InData in_{};
};

// One effect's passes, made and drawn with its renderer at its defaults
// (or the settings the row names).
using RenderPasses = void (*)(GLuint input, const Vector2d &size, LastPass lastPass);

struct Row {
    const char *label;
    RenderPasses render;
};

// Fast Blur shrinking by `factor` and blurring by `amount`.
template <int factor, int amount>
void fastBlur(GLuint input, const Vector2d &size, LastPass lastPass)
{
    FastBlur::FastBlurRender renderer;
    renderer.setBlurSize({factor, amount});
    renderer.render(input, 1.0f, size, lastPass);
}

const Row kRows[] = {
    {"Fast Blur at 1x: the blur's second pass", fastBlur<1, 6>},
    {"Fast Blur at 2x: the enlargement", fastBlur<2, 4>},
    {"Fast Blur with nothing to blur: the copy", fastBlur<2, 0>},
    {"Displacement Map: the map pass, the pattern moving pixels with aberration and added alpha",
     [](GLuint input, const Vector2d &size, LastPass lastPass) {
         using namespace DisplacementMap;
         DisplacementMapRender renderer;
         GivenSliders sliders({{kTranslateX, 5}, {kPositionRandomX, 50}, {kAlpha, 40}, {kChromaticAberration, 30}});
         renderer.readParams(sliders.inData());
         renderer.draw(OpenglRenderTarget::instance(), input, 1.0f, size, lastPass);
     }},
    {"Skin Retouch: its one pass",
     [](GLuint input, const Vector2d &size, LastPass lastPass) {
         SkinRetouch::SkinRetouchRender renderer;
         renderer.draw(input, 1.0f, static_cast<int>(size.x), static_cast<int>(size.y), lastPass);
     }},
    {"Neon: the strokes",
     [](GLuint input, const Vector2d &size, LastPass lastPass) {
         Neon::NeonRender renderer;
         renderer.render(input, size, lastPass);
     }},
    // A feathered edge: at its defaults the bevel is opaque or transparent
    // only.
    {"3D Bevel: the lighting, the edge feathered",
     [](GLuint input, const Vector2d &size, LastPass lastPass) {
         Bevel::BevelRender renderer;
         GivenSliders sliders({{Bevel::kEdgeFeatherParam, 30}});
         renderer.readParams(sliders.inData());
         renderer.render(input, size, lastPass);
     }},
};

class HostOutputGlTest : public GlFixture {
protected:
    // A render on a fresh single-sample layer of `format`, composited and
    // read back: the host's pixels.
    static std::vector<std::uint8_t> hostPixels(const Row &row, LastPass lastPass, GLenum format)
    {
        OpenglRenderTarget &target = OpenglRenderTarget::instance();
        target.resize(kWidth, kHeight, false, format);
        target.bind();
        const GlTexture input = mixedAlphaHostImage();
        row.render(input.name(), Vector2d(kWidth, kHeight), lastPass);
        target.composite(1.0f);
        return readPixels(kWidth, kHeight);
    }
};

TEST_F(HostOutputGlTest, TheHostsPixelsWrittenDirectlyAreThoseOfTheCompositedLayer)
{
    struct Layer {
        const char *label;
        GLenum format;
    };
    for (const Row &row : kRows) {
        for (const Layer layer : {Layer{"8-bit", GL_RGBA8}, Layer{"16-bit", GL_RGBA16}, Layer{"float", GL_RGBA32F}}) {
            SCOPED_TRACE(std::string(row.label) + ", " + layer.label + " layer");
            const std::vector<std::uint8_t> composited = hostPixels(row, LastPass::Layer, layer.format);
            EXPECT_EQ(hostPixels(row, LastPass::HostOutputWhereAllowed, layer.format), composited);
        }
    }
    EXPECT_TRUE(drainErrors().empty());
}

} // namespace
} // namespace Orvyn::testing
