// Fast Blur's renderer on contexts made as the framework makes them: the
// textures between its passes are kept from render to render while the
// small size stays and remade at another, and what a render leaves in them
// never shows in the next.
#include "effects/filters/fastblur/FastBlurRender.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

using namespace gl;

namespace Orvyn::testing {
namespace {

using FastBlur::BlurSize;
using FastBlur::FastBlurRender;

// Random opaque host texels (alpha first), as the framework uploads a layer.
GlTexture randomHostTexture(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    std::vector<float> texels;
    for (int i = 0; i < width * height; ++i)
        texels.insert(texels.end(), {1.0f, channel(random), channel(random), channel(random)});
    return makeFloatTexture(width, height, texels.data());
}

struct KeptNames {
    GLuint shrunk, blurred, between;
    std::vector<GLuint> list() const { return {shrunk, blurred, between}; }
};

class FastBlurGlTest : public GlFixture {
protected:
    // One render of a random image into a fresh layer; its bytes.
    std::vector<std::uint8_t> render(FastBlurRender &renderer, int width, int height, unsigned seed)
    {
        OpenglRenderTarget &target = OpenglRenderTarget::instance();
        target.resize(width, height);
        target.bind();
        const GlTexture input = randomHostTexture(width, height, seed);
        renderer.render(input.name(), 1.0f, Vector2d(width, height));
        target.composite(1.0f);
        return readPixels(width, height);
    }

    static KeptNames names(const FastBlurRender &renderer)
    {
        return {renderer.shrunkTexture(), renderer.blurredTexture(), renderer.blurIntermediateTexture()};
    }
};

TEST_F(FastBlurGlTest, TheTexturesBetweenPassesAreKeptWhileTheSmallSizeStays)
{
    auto owner = std::make_unique<FastBlurRender>();
    FastBlurRender &renderer = *owner;
    struct Step {
        const char *what;
        int width, height, factor;
        bool kept;
    };
    // 40 x 30 at "2x" and 41 x 31 at "2x" both shrink to 20 x 15.
    const Step steps[] = {
        {"first", 40, 30, 2, false},
        {"again", 40, 30, 2, true},
        {"a layer that shrinks to the same size", 41, 31, 2, true},
        {"another factor", 40, 30, 3, false},
        {"another layer size", 64, 30, 3, false},
    };
    KeptNames previous{};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        renderer.setBlurSize(BlurSize{step.factor, 4});
        render(renderer, step.width, step.height, 7);
        const KeptNames now = names(renderer);
        expectKeptOrRemade(now.list(), previous.list(), step.kept);
        previous = now;
    }
    // They go with the renderer (global set-down).
    owner.reset();
    expectTexturesDeleted(previous.list(), "renderer");
    EXPECT_TRUE(drainErrors().empty());
}

// A render on kept textures is the render a fresh renderer makes of the
// same image, whatever the textures held before.
TEST_F(FastBlurGlTest, ARenderOnKeptTexturesIsThatOfAFreshRenderer)
{
    for (const int factor : {1, 3}) {
        SCOPED_TRACE(factor);
        FastBlurRender travelled;
        travelled.setBlurSize(BlurSize{factor, 5});
        render(travelled, 48, 36, 1);
        const std::vector<std::uint8_t> later = render(travelled, 48, 36, 2);

        FastBlurRender fresh;
        fresh.setBlurSize(BlurSize{factor, 5});
        EXPECT_EQ(render(fresh, 48, 36, 2), later);
    }
    EXPECT_TRUE(drainErrors().empty());
}

} // namespace
} // namespace Orvyn::testing
