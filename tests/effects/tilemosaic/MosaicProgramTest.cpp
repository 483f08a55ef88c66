// QX Tile Mosaic's programs on contexts made as the framework makes them:
// every combination of shape, transition and feather builds, and the
// renderer compiles each combination once however often and in whatever
// order frames ask for it.
#include "effects/generators/tilemosaic/MosaicProgram.hpp"
#include "effects/generators/tilemosaic/MosaicRender.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <gtest/gtest.h>

#include <glbinding/gl/functions.h>

#include <cstdint>
#include <vector>

namespace Orvyn::testing {
namespace {

using TileMosaic::MosaicProgramKey;
using TileMosaic::MosaicRender;

std::vector<MosaicProgramKey> everyKey()
{
    std::vector<MosaicProgramKey> keys;
    for (const int shape : {0, 1})
        for (const int transition : {1, 2, 3})
            for (const bool feathered : {false, true})
                keys.push_back({shape, transition, feathered});
    return keys;
}

using MosaicProgramTest = GlFixture;

TEST_F(MosaicProgramTest, EveryCombinationBuilds)
{
    for (const MosaicProgramKey &key : everyKey()) {
        const auto program = TileMosaic::buildMosaicProgram(key);
        program->build();
        EXPECT_NE(program->program(), 0u)
            << "shape " << key.shapeType << ", transition " << key.transitionType << ", feathered " << key.feathered;
    }
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(MosaicProgramTest, EachCombinationIsCompiledOnce)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(8, 8);
    target.bind();
    const gl::GLuint texture = makeTexture(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200));
    {
        MosaicRender render;
        const std::vector<MosaicProgramKey> keys = everyKey();
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                render.setKey(keys[i]);
                render.draw(8, 8, texture, 1.0f);
                EXPECT_EQ(render.cachedProgramCount(), round == 0 ? i + 1 : keys.size());
            }
        }
        // Back and forth between two states builds nothing more.
        for (const bool feathered : {false, true, false, true}) {
            render.setKey({1, 2, feathered});
            render.draw(8, 8, texture, 1.0f);
        }
        EXPECT_EQ(render.cachedProgramCount(), keys.size());
    }
    gl::glDeleteTextures(1, &texture);
    (void)target.popToTexture();
    // The renderer took its programs and quad with it.
    EXPECT_TRUE(liveObjects().programs.empty()) << liveObjects();
    EXPECT_TRUE(drainErrors().empty());
}

} // namespace
} // namespace Orvyn::testing
