// Glow's GL parts on contexts made as the framework makes them: every
// program it generates builds, the pyramid's first level is the thresholded
// Gaussian, dark images leave every level empty, and the renderer's cache
// of pyramids is emptied once after twenty-one sizes without leaving a GL
// object behind.
#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/glow/BlendModes.hpp"
#include "effects/filters/glow/GaussianBlurPyramid.hpp"
#include "effects/filters/glow/GlowBlurSource.hpp"
#include "effects/filters/glow/GlowRender.hpp"
#include "effects/filters/glow/GlowShaders.hpp"
#include "framework/blur/GaussianKernel.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace gl;

namespace Orvyn::testing {
namespace {

using Glow::GaussianBlurPyramid;
using Glow::GlowRender;

// Straight red, green, blue, alpha.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

// An RGBA32F texture in the host's channel order (alpha first), as the
// framework uploads a layer: linear filtering, clamped edges.
GlTexture uploadHostTexture(int width, int height, const std::function<Colour(int, int)> &pixel)
{
    std::vector<float> texels;
    texels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = pixel(x, y);
            texels.insert(texels.end(), {c.a, c.r, c.g, c.b});
        }
    }
    return makeFloatTexture(width, height, texels.data());
}

// The texture's bytes, row 0 first, in its own channel order.
std::vector<std::uint8_t> readTexture8(GLuint texture, const Vector2d &size)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.x * size.y * 4));
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return bytes;
}

GLint internalFormat(GLuint texture)
{
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, 0);
    return format;
}

// exp(-i^2 / 18) normalised over -8..8: the level-0 Gaussian.
double sigmaThreeWeight(int i)
{
    double total = 0;
    for (int k = -8; k <= 8; ++k)
        total += std::exp(-double(k) * k / 18.0);
    return std::abs(i) > 8 ? 0.0 : std::exp(-double(i) * i / 18.0) / total;
}

// The render target sized and bound as when an effect's passes begin.
void beginPasses(int width, int height)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(width, height);
    target.bind();
}

// Pops the layer beginPasses pushed.
void endPasses()
{
    (void)OpenglRenderTarget::instance().popToTexture();
}

using GlowGlTest = GlFixture;

// Catches GLSL the driver refuses: numbers it cannot read, arrays too long
// for the stages, a mode's function missing or misnamed.
TEST_F(GlowGlTest, EveryGeneratedProgramBuilds)
{
    const auto builds = [](const std::string &vertex, const std::string &fragment) {
        OpenglShader program(vertex, fragment);
        program.addAttribute("position", 0);
        program.addAttribute("input_uv", 1);
        program.build();
        return program.program() != 0;
    };
    for (int sigma = 1; sigma <= 10; ++sigma) {
        const GaussianKernel kernel = Glow::glowBlurKernel(blurRadius(sigma));
        for (const Glow::LevelRead read :
             {Glow::LevelRead::ThresholdedInput, Glow::LevelRead::HalvedLevel, Glow::LevelRead::SameSize})
            EXPECT_TRUE(builds(Glow::glowBlurVertexSource(kernel), Glow::glowBlurFragmentSource(kernel, read)))
                << "sigma " << sigma << ", read " << static_cast<int>(read);
    }
    for (int mode = 0; mode < Glow::kBlendModeCount; ++mode)
        EXPECT_TRUE(builds(kFullFrameQuadVertexShader, Glow::blendLayerFragmentSource(mode))) << "mode " << mode;
    EXPECT_TRUE(drainErrors().empty());
}

// Lines and a point of white: level 0 holds their blur with the sigma-3
// Gaussian in all four channels, in 8-bit textures of the level sizes, and
// the opaque background, too dark to pass, is dropped whole, alpha and all.
// The mask applies to each linearly filtered sample, so a sample
// straddling a lit texel and an unlit one keeps the unlit one's share too:
// next to the lit texels the background is transparent black, which adds
// nothing either way.
TEST_F(GlowGlTest, TheFirstLevelIsTheThresholdedGaussian)
{
    constexpr int kSide = 33;
    constexpr int kMiddle = 16;
    const Colour white{1, 1, 1, 1};
    const Colour clear{0, 0, 0, 0};
    const Colour dark{0.15f, 0.15f, 0.15f, 1}; // luma 0.15: below 1 - 0.8
    struct Case {
        const char *what;
        std::function<int(int, int)> distance; // from the lit texels
        std::function<double(int, int)> expected;
    };
    const Case cases[] = {
        {"a column", [](int x, int) { return std::abs(x - kMiddle); },
         [](int x, int) { return sigmaThreeWeight(x - kMiddle); }},
        {"a row", [](int, int y) { return std::abs(y - kMiddle); },
         [](int, int y) { return sigmaThreeWeight(y - kMiddle); }},
        {"a point", [](int x, int y) { return std::max(std::abs(x - kMiddle), std::abs(y - kMiddle)); },
         [](int x, int y) { return sigmaThreeWeight(x - kMiddle) * sigmaThreeWeight(y - kMiddle); }},
    };

    beginPasses(kSide, kSide);
    EffectQuad2D quad; // lent to the pyramid's levels, as the renderer lends its own
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GlTexture source = uploadHostTexture(kSide, kSide, [&](int x, int y) {
            const int d = c.distance(x, y);
            return d == 0 ? white : d <= 3 ? clear : dark;
        });
        GaussianBlurPyramid pyramid(kSide, kSide, 10, 5);
        ASSERT_EQ(pyramid.levelCount(), 5);
        pyramid.run(quad, source.name(), GlowRender::kSigmaBase, 0.8);

        const std::vector<GLuint> textures = pyramid.textures();
        for (std::size_t i = 0; i < textures.size(); ++i)
            EXPECT_EQ(internalFormat(textures[i]), static_cast<GLint>(GL_RGBA8)) << "level " << i;
        EXPECT_EQ(pyramid.level(0).radius(), 8);
        EXPECT_EQ(pyramid.level(4).radius(), 16);

        const std::vector<std::uint8_t> level0 = readTexture8(textures[0], pyramid.sizes()[0]);
        double worst = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const double want = 255.0 * c.expected(x, y);
                for (int channel = 0; channel < 4; ++channel)
                    worst = std::max(worst, std::fabs(level0[(y * kSide + x) * 4 + channel] - want));
            }
        }
        EXPECT_LE(worst, 2.0);
    }
    quad.release();
    endPasses();
    EXPECT_TRUE(drainErrors().empty());
}

// Nothing passes the threshold: every level stays transparent black.
TEST_F(GlowGlTest, ImagesBelowTheThresholdLeaveEveryLevelEmpty)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> channel(0.0f, 0.18f);
    struct Case {
        const char *what;
        double threshold;
        std::function<Colour(int, int)> pixel;
    };
    const Case cases[] = {
        {"dark colours", 0.8, [&](int, int) { return Colour{channel(random), channel(random), channel(random), 1}; }},
        {"white at threshold 0", 0.0, [](int, int) { return Colour{1, 1, 1, 1}; }},
    };
    beginPasses(64, 48);
    EffectQuad2D quad;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GlTexture source = uploadHostTexture(64, 48, c.pixel);
        GaussianBlurPyramid pyramid(64, 48, 10, 5);
        pyramid.run(quad, source.name(), GlowRender::kSigmaBase, c.threshold);
        const std::vector<GLuint> textures = pyramid.textures();
        ASSERT_EQ(textures.size(), 5u);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            const std::vector<std::uint8_t> bytes = readTexture8(textures[i], pyramid.sizes()[i]);
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<long>(bytes.size())) << "level " << i;
        }
    }
    quad.release();
    endPasses();
}

// What a render draws into is kept for the next at the same size: the
// pyramid's level textures and the levels' intermediate ones, with the
// pyramid, cached by size.
TEST_F(GlowGlTest, TheTexturesOfARenderAreKeptForTheNextAtItsSize)
{
    auto renderer = std::make_unique<GlowRender>();
    struct Names {
        std::vector<GLuint> levels, intermediates;
        // The pyramid's textures, levels then intermediates.
        std::vector<GLuint> pyramid() const
        {
            std::vector<GLuint> names = levels;
            names.insert(names.end(), intermediates.begin(), intermediates.end());
            return names;
        }
    };
    const auto renderAt = [&](int width, int height, unsigned seed) {
        beginPasses(width, height);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> channel(0.0f, 1.0f);
        const GlTexture input = uploadHostTexture(
            width, height, [&](int, int) { return Colour{channel(random), channel(random), channel(random), 1}; });
        renderer->render(input.name(), 1.0f, Vector2d(width, height));
        const GlTexture layer = OpenglRenderTarget::instance().popToTexture();
        Names names;
        const GaussianBlurPyramid &pyramid = *renderer->lastPyramid();
        names.levels = pyramid.textures();
        for (int i = 0; i < pyramid.levelCount(); ++i)
            names.intermediates.push_back(pyramid.level(i).intermediateTexture());
        return std::pair(names, readTexture8(layer.name(), Vector2d(width, height)));
    };

    const auto [first, firstImage] = renderAt(40, 36, 1);
    ASSERT_EQ(first.levels.size(), 5u);
    const auto [again, againImage] = renderAt(40, 36, 2);
    expectKeptOrRemade(again.pyramid(), first.pyramid(), true);

    // Another size: another pyramid, the first staying cached.
    const auto [resized, resizedImage] = renderAt(50, 40, 3);
    EXPECT_NE(resized.levels, first.levels);
    const auto [back, backImage] = renderAt(40, 36, 3);
    expectKeptOrRemade(back.pyramid(), first.pyramid(), true);

    // Whatever the kept textures held, a render is that of its own image,
    // as a fresh renderer draws it.
    renderer = std::make_unique<GlowRender>();
    EXPECT_EQ(renderAt(40, 36, 2).second, againImage);
    EXPECT_TRUE(drainErrors().empty());
}

// The blend, the last pass, may write the host's pixels itself: they are
// the bytes the composite makes of the layer it would otherwise have drawn,
// over opaque, translucent and transparent pixels, bright enough to glow
// or not.
TEST_F(GlowGlTest, TheHostsPixelsWrittenDirectlyAreThoseOfTheCompositedLayer)
{
    constexpr int width = 48;
    constexpr int height = 40;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    std::vector<Colour> image(static_cast<std::size_t>(width) * height);
    for (Colour &c : image) {
        const float alpha = channel(random);
        c = Colour{channel(random), channel(random), channel(random), alpha < 0.2f ? 0.0f : alpha < 0.6f ? alpha : 1.0f};
    }
    GlowRender renderer;
    const auto render = [&](GlowRender::LastPass lastPass) {
        OpenglRenderTarget &target = OpenglRenderTarget::instance();
        target.resize(width, height, false);
        target.bind();
        const GlTexture input =
            uploadHostTexture(width, height, [&](int x, int y) { return image[static_cast<std::size_t>(y) * width + x]; });
        renderer.render(input.name(), 1.0f, Vector2d(width, height), lastPass);
        target.composite(1.0f);
        return readPixels(width, height);
    };
    const std::vector<std::uint8_t> composited = render(GlowRender::LastPass::Layer);
    EXPECT_EQ(render(GlowRender::LastPass::HostOutputWhereAllowed), composited);
    EXPECT_TRUE(drainErrors().empty());
}

// Every object kind the renderer makes, counted among the first names.
struct Census {
    std::size_t textures, buffers, vertexArrays, programs, shaders;
    friend bool operator==(const Census &, const Census &) = default;
};

Census census()
{
    const LiveObjects live = liveObjects(4096);
    return {live.textures.size(), live.buffers.size(), live.vertexArrays.size(), live.programs.size(),
            live.shaders.size()};
}

std::ostream &operator<<(std::ostream &out, const Census &c)
{
    return out << c.textures << " textures, " << c.buffers << " buffers, " << c.vertexArrays << " vertex arrays, "
               << c.programs << " programs, " << c.shaders << " shaders";
}

// Twenty-one sizes fill the cache; the twenty-second empties it first. Each
// cached pyramid of five levels holds ten textures (a result and an
// intermediate per level) and ten programs (one per pass); nothing else of
// a render outlives it, and nothing at all outlives the renderer.
TEST_F(GlowGlTest, TheCacheIsEmptiedOnceAndNothingLeaks)
{
    const Census before = census();
    auto renderer = std::make_unique<GlowRender>();

    const auto renderAt = [&](int width, int height) {
        beginPasses(width, height);
        const GlTexture input = uploadHostTexture(width, height, [](int x, int y) {
            return Colour{float(x % 7) / 6.0f, 1.0f, float(y % 5) / 4.0f, 1.0f};
        });
        renderer->render(input.name(), 1.0f, Vector2d(width, height));
        endPasses();
    };

    for (int i = 0; i < 22; ++i) {
        renderAt(40 + i, 36 + i);
        const std::size_t cached = i < 21 ? static_cast<std::size_t>(i) + 1 : 1;
        ASSERT_EQ(renderer->cachedPyramids(), cached) << "after size " << i + 1;
        EXPECT_EQ(renderer->cacheTrims(), i < 21 ? 0 : 1);
        const Census now = census();
        // Ten textures a pyramid; beside the pyramids' programs the blend's,
        // and the vertex arrays and buffers of the level quad and the blend.
        EXPECT_EQ(now.textures, before.textures + 10 * cached) << "after size " << i + 1;
        EXPECT_EQ(now.programs, before.programs + 1 + 10 * cached) << "after size " << i + 1;
        EXPECT_EQ(now.vertexArrays, before.vertexArrays + 2) << "after size " << i + 1;
        EXPECT_EQ(now.buffers, before.buffers + 2) << "after size " << i + 1;
    }
    renderAt(40, 36);
    EXPECT_EQ(renderer->cachedPyramids(), 2u);
    EXPECT_EQ(renderer->cacheTrims(), 1);

    renderer.reset();
    EXPECT_EQ(census(), before);
    EXPECT_TRUE(drainErrors().empty());
}

} // namespace
} // namespace Orvyn::testing
