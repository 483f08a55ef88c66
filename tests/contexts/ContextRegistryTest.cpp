// The per-thread contexts: one for each thread, shared through the root,
// gone at shut-down.
#include "framework/gl/AEOpenGLContext.hpp"
#include "framework/gl/ContextRegistry.hpp"
#include "framework/gl/SavedContextGuard.hpp"
#include "tests/contexts/RegistryFixture.hpp"
#include "tests/contexts/SharedScene.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <barrier>
#include <cstdint>
#include <thread>
#include <vector>

namespace Orvyn::testing {
namespace {

using ContextRegistryTest = RegistryFixture;

// What the host sees of one render: its context saved, ours made current,
// the host's back at the end.
template <class Fn>
auto render(Fn &&fn)
{
    // Declared before anything else so that it is destroyed last: the result of fn is already in
    // hand when the host's binding comes back, and a throw from fn takes the same way out.
    SavedContextGuard hostContext;
    AEOpenGLContext *context = ContextRegistry::threadContext();
    context->makeCurrent();
    return fn(context);
}

TEST_F(ContextRegistryTest, TwoRendersOnOneThreadUseOneContext)
{
    ContextRegistry::startup();
    // An ASSERT, since the lines below compare with the root and would mean little if start-up had
    // made none.
    ASSERT_NE(ContextRegistry::rootContext(), nullptr);

    AEOpenGLContext *first = render([](AEOpenGLContext *c) { return c; });
    AEOpenGLContext *second = render([](AEOpenGLContext *c) { return c; });
    // The first call makes this thread's context and the second must find it again; a registry
    // that made one for each render would also fail the count of 2 below.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, ContextRegistry::rootContext());
    EXPECT_EQ(qxglTestingLiveContexts(), 2) << "the root and this thread's";
}

TEST_F(ContextRegistryTest, SecondThreadSeesTheFirstThreadsObjectsAndDrawsWithThem)
{
    ContextRegistry::startup();

    // Both threads reach the scene by reference without a lock. onRenderThread joins before it
    // returns, so the first thread's writes are complete before the second one starts.
    SharedScene scene;
    AEOpenGLContext *first = nullptr;
    onRenderThread([&] {
        render([&](AEOpenGLContext *context) {
            first = context;
            scene = makeSharedScene();
            return 0;
        });
    });

    AEOpenGLContext *second = nullptr;
    bool visible = false;
    // Stays all zero if the scene is not visible; the ASSERT on visible then reports the cause
    // before the pixels are compared.
    std::array<std::uint8_t, 16> pixels{};
    onRenderThread([&] {
        render([&](AEOpenGLContext *context) {
            second = context;
            visible = sceneVisible(scene);
            if (visible)
                pixels = drawScene(scene, scene.renderbuffer); // vertex array of its own
            return 0;
        });
    });

    EXPECT_NE(first, second);
    // The root and one for each of the two threads. Both threads have ended by now, so this also
    // pins down that a context outlives its thread.
    EXPECT_EQ(qxglTestingLiveContexts(), 3);
    ASSERT_TRUE(visible) << "texture, buffer, program and renderbuffer are shared";
    EXPECT_EQ(pixels, kSceneTexels);
}

TEST_F(ContextRegistryTest, ThreadsArrivingAtOnceEachGetTheirOwnWorkingContext)
{
    ContextRegistry::startup();
    SharedScene scene;
    // The scene comes from a separate thread that has finished, so the threads below only read it
    // and none of them owns the objects it draws with.
    onRenderThread([&] { render([&](AEOpenGLContext *) { return scene = makeSharedScene(); }); });

    constexpr int kThreads = 6;
    // Holds the threads back until all six have arrived, so that their first calls to
    // threadContext fall as close together as possible and compete inside the registry.
    std::barrier start(kThreads);
    // Sized in advance, and thread i writes element i alone, so the vectors never reallocate under
    // a writer and need no lock.
    std::vector<AEOpenGLContext *> contexts(kThreads, nullptr);
    std::vector<std::array<std::uint8_t, 16>> pixels(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Later rounds must reuse the context of the first; a new one in each round would push
            // the final count past 8.
            for (int round = 0; round < 3; ++round) {
                render([&](AEOpenGLContext *context) {
                    contexts[i] = context;
                    // Each thread draws into a target of its own. With scene.renderbuffer all six
                    // would write to the same storage, and the pixels read back could be another
                    // thread's.
                    const unsigned target = makeRenderbuffer();
                    pixels[i] = drawScene(scene, target);
                    deleteRenderbuffer(target);
                    return 0;
                });
            }
        });
    }
    // The vectors may be read only after these joins, which also make the threads' writes visible
    // here.
    for (auto &thread : threads)
        thread.join();

    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(pixels[i], kSceneTexels) << "thread " << i;
        // With j below i each pair is compared once, 15 pairs for six threads, and no context is
        // compared with itself.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(contexts[i], contexts[j]);
    }
    // The root, the thread that made the scene, and the six drawing threads: 8.
    EXPECT_EQ(qxglTestingLiveContexts(), 1 + 1 + kThreads);
}

TEST_F(ContextRegistryTest, ShutdownDeletesEveryThreadContextAndTheRoot)
{
    ContextRegistry::startup();
    for (int i = 0; i < 3; ++i)
        onRenderThread([] { render([](AEOpenGLContext *) { return 0; }); });
    // The root and three finished threads. This thread has not rendered, so it adds none.
    ASSERT_EQ(qxglTestingLiveContexts(), 4);

    {
        // Start-up left the root current on this thread, so the guard holds a binding to a context
        // that shutdown is about to delete.
        SavedContextGuard hostContext;
        ContextRegistry::rootContext()->makeCurrent();
        ContextRegistry::shutdown();
    }
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
    EXPECT_EQ(ContextRegistry::rootContext(), nullptr);
    // When the guard ends, the context it saved is gone; the thread must be left with nothing
    // current, not with a deleted handle.
    EXPECT_EQ(qxglGetCurrentContext(), nullptr);

    ContextRegistry::shutdown(); // a second shut-down finds nothing to do
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
}

// A thread keeps its slot number past shut-down; its next render must get a
// context, not the empty map's null.
TEST_F(ContextRegistryTest, RenderAfterShutdownGetsAFreshContext)
{
    ContextRegistry::startup();
    // Gives this thread its slot before the shut-down; without this render the later one would be
    // a first render and would not exercise the kept slot.
    AEOpenGLContext *before = render([](AEOpenGLContext *c) { return c; });
    ASSERT_NE(before, nullptr);
    ContextRegistry::shutdown();

    ContextRegistry::startup();
    const std::array<std::uint8_t, 16> pixels = render([](AEOpenGLContext *context) {
        EXPECT_NE(context, nullptr);
        const SharedScene scene = makeSharedScene();
        auto drawn = drawScene(scene, scene.renderbuffer);
        // Deleted inside the render, while a context that knows these names is still current.
        deleteSharedScene(scene);
        return drawn;
    });
    EXPECT_EQ(pixels, kSceneTexels);
    // The new root and this thread's new context. The pointer is not compared with the old one, as
    // a fresh allocation may reuse its address.
    EXPECT_EQ(qxglTestingLiveContexts(), 2);
}

// EGL gives the handles of deleted contexts to new ones, and glbinding keeps
// its state per handle: many set-up .. set-down cycles in one process must
// leave every new context drawing correctly.
TEST_F(ContextRegistryTest, RepeatedLifecyclesKeepEveryContextWorking)
{
    for (int cycle = 0; cycle < 5; ++cycle) {
        {
            // Start-up leaves the root current; the guard takes it off this thread again before
            // the render threads begin.
            SavedContextGuard hostContext;
            ContextRegistry::startup();
        }
        SharedScene scene;
        // One thread makes the scene and another draws it, so each cycle has two thread contexts
        // beside the root and tests sharing between them as well.
        onRenderThread([&] { render([&](AEOpenGLContext *) { return scene = makeSharedScene(); }); });
        std::array<std::uint8_t, 16> pixels{};
        onRenderThread([&] {
            pixels = render([&](AEOpenGLContext *) { return drawScene(scene, scene.renderbuffer); });
        });
        EXPECT_EQ(pixels, kSceneTexels) << "cycle " << cycle;
        {
            SavedContextGuard hostContext;
            // The threads that made and used the scene are gone, but its names are shared through
            // the root, so the root can delete them. That has to happen before shutdown removes
            // the last context.
            ContextRegistry::rootContext()->makeCurrent();
            deleteSharedScene(scene);
            ContextRegistry::shutdown();
        }
        EXPECT_EQ(qxglTestingLiveContexts(), 0) << "cycle " << cycle;
    }
}

TEST_F(ContextRegistryTest, CurrentPlatformContextNamesTheContextInUse)
{
    ContextRegistry::startup();
    EXPECT_EQ(currentPlatformContext(), ContextRegistry::rootContext()->handle())
        << "the root is left current by start-up";
    // Takes the root off, so that the render below starts from a host with nothing current and
    // must end that way.
    qxglMakeCurrent(nullptr, nullptr);
    EXPECT_EQ(currentPlatformContext(), nullptr);

    QXGLContext inRender = nullptr;
    // The handle is carried out as the result and compared after the render, when the guard has
    // already removed the context from the thread.
    QXGLContext threadHandle = render([&](AEOpenGLContext *context) {
        inRender = currentPlatformContext();
        return context->handle();
    });
    EXPECT_EQ(inRender, threadHandle);
    EXPECT_NE(inRender, ContextRegistry::rootContext()->handle());
    EXPECT_EQ(currentPlatformContext(), nullptr) << "the host had none";
}

} // namespace
} // namespace Orvyn::testing
