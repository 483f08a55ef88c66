// One context on its own: deleting it must leave every other context of the
// process working, whichever was made first.
#include "framework/gl/AEOpenGLContext.hpp"
#include "tests/contexts/RegistryFixture.hpp"
#include "tests/contexts/SharedScene.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Orvyn::testing {
namespace {

using AEOpenGLContextTest = RegistryFixture;

// Makes the context current and leaves it so. The scene is built, drawn and deleted on that
// context within one call, so no GL object is carried from one check to the next.
std::array<std::uint8_t, 16> drawOn(const AEOpenGLContext &context)
{
    context.makeCurrent();
    const SharedScene scene = makeSharedScene();
    const auto pixels = drawScene(scene, scene.renderbuffer);
    deleteSharedScene(scene);
    return pixels;
}

TEST_F(AEOpenGLContextTest, DeletingTheNewestContextLeavesTheOlderOnesWorking)
{
    auto root = std::make_unique<AEOpenGLContext>(nullptr);
    auto first = std::make_unique<AEOpenGLContext>(root.get());
    auto second = std::make_unique<AEOpenGLContext>(root.get());

    // The context made last is the current one, so this deletes a current context; drawOn then has
    // to make another one current before it draws.
    second.reset();
    EXPECT_EQ(drawOn(*first), kSceneTexels);
    first.reset();
    EXPECT_EQ(drawOn(*root), kSceneTexels);

    // Two deletions must not stop the root from being shared with again. Root and this one make
    // the two live contexts.
    auto again = std::make_unique<AEOpenGLContext>(root.get());
    EXPECT_EQ(drawOn(*again), kSceneTexels);
    EXPECT_EQ(qxglTestingLiveContexts(), 2);
}

TEST_F(AEOpenGLContextTest, DeletingTheOldestContextLeavesTheNewerOnesWorking)
{
    auto root = std::make_unique<AEOpenGLContext>(nullptr);
    auto first = std::make_unique<AEOpenGLContext>(root.get());
    auto second = std::make_unique<AEOpenGLContext>(root.get());

    first.reset();
    EXPECT_EQ(drawOn(*second), kSceneTexels);
    // The root goes while a context created to share with it lives on; that one must still draw,
    // and is the one left alive.
    root.reset();
    EXPECT_EQ(drawOn(*second), kSceneTexels);
    EXPECT_EQ(qxglTestingLiveContexts(), 1);
}

TEST_F(AEOpenGLContextTest, ANewContextIsLeftCurrentAndDeletingItReleasesIt)
{
    auto root = std::make_unique<AEOpenGLContext>(nullptr);
    EXPECT_EQ(qxglGetCurrentContext(), root->handle());
    auto thread = std::make_unique<AEOpenGLContext>(root.get());
    EXPECT_EQ(qxglGetCurrentContext(), thread->handle());

    // Deleting the current context leaves none current: it does not fall back to the root, though
    // that is still alive.
    thread.reset();
    EXPECT_EQ(qxglGetCurrentContext(), nullptr);
    root.reset();
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
}

} // namespace
} // namespace Orvyn::testing
