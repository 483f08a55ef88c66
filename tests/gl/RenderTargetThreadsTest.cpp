// The render target used by renders on several host threads, one at a time
// as the plug-in's render lock lets them: each context draws through
// framebuffers and a vertex array of its own, and set-down leaves nothing a
// later context could trip over.
#include "framework/gl/ContextRegistry.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace gl;

namespace Orvyn::testing {
namespace {

using RenderTargetThreadsTest = GlFixture;

struct Render {
    int width;
    int height;
    std::array<float, 4> colour; // opaque, so each channel comes out as its byte
};

// The pixels are what an opaque colour gives; the stack is empty after it.
void renderAndCheck(const Render &render)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(render.width, render.height);
    target.bind();
    ColourPass pass;
    pass.draw(render.colour);
    target.composite(1.0f);
    const std::vector<std::uint8_t> pixels = readPixels(render.width, render.height);
    std::vector<std::uint8_t> expected;
    for (int p = 0; p < render.width * render.height; ++p) {
        expected.push_back(255);
        for (int k = 0; k < 3; ++k)
            expected.push_back(static_cast<std::uint8_t>(render.colour[k] * 255.0f + 0.5f));
    }
    EXPECT_EQ(pixels, expected) << render.width << " x " << render.height;
    EXPECT_EQ(target.layerCount(), 0u);
    EXPECT_TRUE(drainErrors().empty());
}

// Mesa happens to share framebuffers between contexts, which would hide a
// framebuffer made in one context and used in another; the names show it.
TEST_F(RenderTargetThreadsTest, EachContextRendersThroughFramebuffersOfItsOwn)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    const auto names = [&target] {
        target.resize(4, 3);
        target.bind();
        const GLint multisample = integer(GL_DRAW_FRAMEBUFFER_BINDING);
        target.composite(1.0f);
        return std::array<GLint, 2>{multisample, integer(GL_DRAW_FRAMEBUFFER_BINDING)};
    };
    const std::array<GLint, 2> here = names();
    RenderThread other;
    std::array<GLint, 2> there{};
    other.run([&] { there = names(); });
    EXPECT_NE(there[0], here[0]) << "multisample framebuffer";
    EXPECT_NE(there[1], here[1]) << "base framebuffer";
    EXPECT_EQ(names(), here) << "this context keeps its own";
}

// Each render resizes for the other thread's size, so every context finds
// its framebuffers stale in turn; the output quad draws through each
// context's own vertex array (llvmpipe does not share those).
TEST_F(RenderTargetThreadsTest, AlternatingThreadsAndSizesRenderCorrectly)
{
    const Render small{4, 3, {1.0f, 0.0f, 0.2f, 1.0f}};
    const Render large{7, 5, {0.0f, 0.6f, 1.0f, 1.0f}};
    RenderThread first;
    RenderThread second;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        first.run([&] { renderAndCheck(small); });
        second.run([&] { renderAndCheck(large); });
        renderAndCheck(round % 2 == 0 ? large : small);
    }
}

// Set-down (the root current) cannot delete other contexts' framebuffers
// and vertex arrays; it forgets them. A context made after set-up again may
// carry a deleted context's handle and must not find the old names. Without
// any context current (no root), destroy forgets everything.
TEST_F(RenderTargetThreadsTest, SetDownAndSetUpAgainRenderFromScratch)
{
    const Render render{3, 2, {0.2f, 0.4f, 0.8f, 1.0f}};
    for (int cycle = 0; cycle < 6; ++cycle) {
        SCOPED_TRACE(cycle);
        {
            RenderThread thread;
            thread.run([&] { renderAndCheck(render); });
            renderAndCheck(render);
        }
        const bool withRoot = cycle % 2 == 0;
        if (withRoot)
            ContextRegistry::rootContext()->makeCurrent();
        else
            qxglMakeCurrent(nullptr, nullptr);
        OpenglRenderTarget::instance().destroy();
        ContextRegistry::shutdown();

        ContextRegistry::startup();
        ContextRegistry::threadContext()->makeCurrent();
    }
    renderAndCheck(render);
}

} // namespace
} // namespace Orvyn::testing
