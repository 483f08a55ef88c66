// The GL platform layer on its own: what the context code above it relies
// on and could not notice going wrong by itself.
#include "platform/qxgl.h"
#include "platform/qxgl_testing.h"
#include "tests/platform/RawGL.hpp"

#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace rawgl = Orvyn::testing::rawgl;

namespace {

// Compares whole words split at whitespace, so a longer name containing the token does not count
// and repeated spaces do no harm.
bool hasToken(const std::string &list, const std::string &token)
{
    std::istringstream words(list);
    std::string word;
    while (words >> word)
        if (word == token)
            return true;
    return false;
}

// A hidden window with its pixel format set, released at scope end.
struct Window {
    QXGLDeviceContext dc{};
    Window()
    {
        // An ASSERT cannot be used in a constructor, so a failure here is recorded and the test
        // goes on.
        EXPECT_EQ(qxglCreateHiddenWindow(&dc), 1);
        EXPECT_EQ(qxglSetPixelFormat(&dc), 1);
    }
    // Runs on an early return from a failed ASSERT too. In the first test below it also meets a
    // window already destroyed by hand, so destroying twice has to be accepted.
    ~Window() { qxglDestroyHiddenWindow(&dc); }
};

// Runs fn on a new thread: a thread whose EGL state is all defaults, the
// bound API being OpenGL ES.
template <class Fn>
void onFreshThread(Fn fn)
{
    // Joining before the return keeps the caller's locals valid for fn and finishes its checks
    // before the next step. A failed ASSERT inside fn leaves only fn, not the test.
    std::thread thread(fn);
    thread.join();
}

// The test switches and the count of live contexts outlast a single test, so each test starts and
// ends with the switches off and must leave the count as it found it.
class PlatformLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qxglTestingReset();
        // Leaks are measured against this number, so contexts that were alive before the test do
        // not matter.
        liveBefore_ = qxglTestingLiveContexts();
    }
    void TearDown() override
    {
        // Leaves nothing current on the test's thread for the next test. It deletes nothing, so a
        // test that stops early with contexts alive also fails the count below.
        qxglMakeCurrent(nullptr, nullptr);
        qxglTestingReset();
        EXPECT_EQ(qxglTestingLiveContexts(), liveBefore_) << "a test leaked a context";
    }
    int liveBefore_ = 0;
};

TEST_F(PlatformLayerTest, HiddenWindowIsTheProcessDisplayWithoutSurfaces)
{
    Window first;
    Window second;
    EXPECT_NE(first.dc.display, nullptr);
    EXPECT_EQ(first.dc.display, second.dc.display) << "one display for the whole process";
    EXPECT_EQ(first.dc.drawSurface, EGL_NO_SURFACE);
    EXPECT_EQ(first.dc.readSurface, EGL_NO_SURFACE);
    EXPECT_NE(first.dc.pixelFormat, nullptr);

    // Destroying clears the caller's structure, so a stale display or pixel format cannot be
    // picked up from it.
    qxglDestroyHiddenWindow(&first.dc);
    EXPECT_EQ(first.dc.display, nullptr);
    EXPECT_EQ(first.dc.pixelFormat, nullptr);
}

TEST_F(PlatformLayerTest, ContextsNeedAPixelFormat)
{
    // Window is not used here, because it would set the pixel format whose absence is being
    // tested.
    QXGLDeviceContext dc{};
    ASSERT_EQ(qxglCreateHiddenWindow(&dc), 1);
    EXPECT_EQ(qxglCreateContext(&dc), nullptr);
    EXPECT_EQ(qxglCreateContextAttribs(&dc, nullptr, 3, 3), nullptr);
    EXPECT_EQ(qxglCreateContext(nullptr), nullptr);
    qxglDestroyHiddenWindow(&dc);
}

// EGL's bound API is per thread and starts as OpenGL ES; a layer that
// forgot to bind OpenGL on each thread would make ES contexts there.
TEST_F(PlatformLayerTest, ContextsAreOpenGLOfTheAskedKindOnAnyThread)
{
    // Legacy and core each get their own thread, so the second cannot pass on an API binding left
    // by the first.
    onFreshThread([] {
        Window window;
        QXGLContext legacy = qxglCreateContext(&window.dc);
        ASSERT_NE(legacy, nullptr);
        // The version and profile queries below need a current context.
        ASSERT_EQ(qxglMakeCurrent(&window.dc, legacy), 1);
        EXPECT_EQ(qxglQueryAPI(), QXGL_OPENGL_API);
        EXPECT_TRUE(rawgl::isCompatibilityProfile()) << rawgl::version();
        // The version string of an OpenGL ES context starts with these words, so their absence
        // shows that desktop OpenGL was made.
        EXPECT_EQ(rawgl::version().find("OpenGL ES"), std::string::npos) << rawgl::version();
        EXPECT_EQ(qxglDeleteContext(legacy), 1);
    });
    onFreshThread([] {
        Window window;
        QXGLContext core = qxglCreateContextAttribs(&window.dc, nullptr, 3, 3);
        ASSERT_NE(core, nullptr);
        ASSERT_EQ(qxglMakeCurrent(&window.dc, core), 1);
        EXPECT_TRUE(rawgl::isCoreProfile()) << rawgl::version();
        // The driver may give a newer version than asked for: 3.3 counts as 33 and passes, 4.6 as
        // 46 passes too, 3.2 as 32 fails.
        EXPECT_GE(rawgl::majorVersion() * 10 + rawgl::minorVersion(), 33);
        EXPECT_EQ(rawgl::version().find("OpenGL ES"), std::string::npos) << rawgl::version();
        EXPECT_EQ(qxglDeleteContext(core), 1);
    });
}

TEST_F(PlatformLayerTest, ObjectsAreSharedOnlyWithTheShareContextGivenAtCreation)
{
    Window window;
    QXGLContext root = qxglCreateContext(&window.dc);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(qxglMakeCurrent(&window.dc, root), 1);
    const unsigned texture = rawgl::createTexture();
    // Completes the creation of the texture before another context looks for it.
    rawgl::finish();

    // The two contexts differ only in the share argument, so a different answer about the texture
    // can come from nothing else.
    QXGLContext sharing = qxglCreateContextAttribs(&window.dc, root, 3, 3);
    QXGLContext alone = qxglCreateContextAttribs(&window.dc, nullptr, 3, 3);
    ASSERT_NE(sharing, nullptr);
    ASSERT_NE(alone, nullptr);

    ASSERT_EQ(qxglMakeCurrent(&window.dc, sharing), 1);
    EXPECT_TRUE(rawgl::isTexture(texture));
    ASSERT_EQ(qxglMakeCurrent(&window.dc, alone), 1);
    EXPECT_FALSE(rawgl::isTexture(texture));

    // The name means this texture only in root and the contexts sharing with it, so it must not be
    // deleted while alone is current.
    ASSERT_EQ(qxglMakeCurrent(&window.dc, root), 1);
    rawgl::deleteTexture(texture);
    for (QXGLContext context : {alone, sharing, root})
        EXPECT_EQ(qxglDeleteContext(context), 1);
}

TEST_F(PlatformLayerTest, CurrentContextAndDeviceContextFollowMakeCurrent)
{
    Window window;
    QXGLContext context = qxglCreateContext(&window.dc);
    ASSERT_NE(context, nullptr);

    // Nothing current on a thread: all empty, and releasing is harmless.
    onFreshThread([] {
        QXGLDeviceContext current{};
        qxglGetCurrentDC(&current);
        EXPECT_EQ(qxglGetCurrentContext(), nullptr);
        EXPECT_EQ(current.display, nullptr);
        EXPECT_EQ(current.drawSurface, nullptr);
        EXPECT_EQ(qxglMakeCurrent(nullptr, nullptr), 1);
    });

    ASSERT_EQ(qxglMakeCurrent(&window.dc, context), 1);
    QXGLDeviceContext current{};
    qxglGetCurrentDC(&current);
    EXPECT_EQ(qxglGetCurrentContext(), context);
    EXPECT_EQ(current.display, window.dc.display);
    EXPECT_EQ(current.drawSurface, EGL_NO_SURFACE);
    EXPECT_EQ(current.readSurface, EGL_NO_SURFACE);
    // The query does not report a pixel format. A device context obtained this way is therefore
    // not enough for qxglCreateContext, which refuses one without a format.
    EXPECT_EQ(current.pixelFormat, nullptr);

    ASSERT_EQ(qxglMakeCurrent(nullptr, nullptr), 1);
    EXPECT_EQ(qxglGetCurrentContext(), nullptr);
    EXPECT_EQ(qxglDeleteContext(context), 1);
}

TEST_F(PlatformLayerTest, MakeCurrentForAPILeavesThatAPIBound)
{
    ASSERT_EQ(qxglMakeCurrentForAPI(nullptr, nullptr, QXGL_OPENGL_ES_API), 1);
    EXPECT_EQ(qxglQueryAPI(), QXGL_OPENGL_ES_API);
    // qxglMakeCurrent binds OpenGL even when it only releases, so ES bound by the call before does
    // not survive it.
    ASSERT_EQ(qxglMakeCurrent(nullptr, nullptr), 1);
    EXPECT_EQ(qxglQueryAPI(), QXGL_OPENGL_API);
    EXPECT_EQ(qxglBindAPI(QXGL_OPENGL_ES_API), 1);
    EXPECT_EQ(qxglQueryAPI(), QXGL_OPENGL_ES_API);
    // An unknown API is reported with 0.
    EXPECT_EQ(qxglBindAPI(0x1234u), 0);
}

// Deleting a current context releases it at once, as the system's
// interface does, instead of leaving a deleted context current.
TEST_F(PlatformLayerTest, DeletingTheCurrentContextReleasesItAndCountsOnce)
{
    Window window;
    QXGLContext context = qxglCreateContext(&window.dc);
    ASSERT_NE(context, nullptr);
    // Counted from creation, before the context is first made current.
    EXPECT_EQ(qxglTestingLiveContexts(), liveBefore_ + 1);
    ASSERT_EQ(qxglMakeCurrent(&window.dc, context), 1);

    EXPECT_EQ(qxglDeleteContext(context), 1);
    EXPECT_EQ(qxglGetCurrentContext(), nullptr);
    EXPECT_EQ(qxglTestingLiveContexts(), liveBefore_);

    // The handle is already gone, so the layer must recognise that and leave the count alone;
    // lowering it twice would hide a leak elsewhere.
    EXPECT_EQ(qxglDeleteContext(context), 0) << "a second delete is refused";
    EXPECT_EQ(qxglDeleteContext(nullptr), 0);
    EXPECT_EQ(qxglTestingLiveContexts(), liveBefore_);
}

TEST_F(PlatformLayerTest, ExtensionStringOffersCreateContextUnlessHidden)
{
    Window window;
    // Copied into a string, so the comparisons below do not depend on what later calls do with the
    // returned buffer.
    const std::string offered = qxglGetExtensionsString(&window.dc);
    EXPECT_TRUE(hasToken(offered, QXGL_CREATE_CONTEXT_EXTENSION)) << offered;
    EXPECT_TRUE(hasToken(offered, "EGL_KHR_surfaceless_context")) << offered;

    qxglTestingHideCreateContextExtension(1);
    const std::string hidden = qxglGetExtensionsString(&window.dc);
    EXPECT_FALSE(hasToken(hidden, QXGL_CREATE_CONTEXT_EXTENSION)) << hidden;
    // Only that one word goes: its longer relatives stay.
    if (hasToken(offered, "EGL_KHR_create_context_no_error")) {
        EXPECT_TRUE(hasToken(hidden, "EGL_KHR_create_context_no_error")) << hidden;
    }
    // Counts words to show that hiding removes exactly one: a list of 20 must come back with 19.
    std::istringstream words(offered);
    std::string word;
    int count = 0;
    while (words >> word)
        ++count;
    std::istringstream hiddenWords(hidden);
    int hiddenCount = 0;
    while (hiddenWords >> word)
        ++hiddenCount;
    EXPECT_EQ(hiddenCount, count - 1);

    qxglTestingHideCreateContextExtension(0);
    // Switching back restores the identical string, order and spacing included.
    EXPECT_EQ(std::string(qxglGetExtensionsString(&window.dc)), offered);
    // Without a device context the result is an empty string, not null, so callers can read it
    // unchecked.
    EXPECT_STREQ(qxglGetExtensionsString(nullptr), "");
}

// Creation is tried twice because this switch stays on until it is set to 0, unlike the one for
// attribs contexts, which is spent after one failure.
TEST_F(PlatformLayerTest, LegacyFailureLastsWhileSwitchedOn)
{
    Window window;
    qxglTestingFailLegacyContexts(1);
    EXPECT_EQ(qxglCreateContext(&window.dc), nullptr);
    EXPECT_EQ(qxglCreateContext(&window.dc), nullptr);
    QXGLContext core = qxglCreateContextAttribs(&window.dc, nullptr, 3, 3);
    EXPECT_NE(core, nullptr) << "only legacy contexts fail";
    // Only the core context is counted; the two refused creations leave no trace.
    EXPECT_EQ(qxglTestingLiveContexts(), liveBefore_ + 1);

    qxglTestingFailLegacyContexts(0);
    QXGLContext legacy = qxglCreateContext(&window.dc);
    EXPECT_NE(legacy, nullptr);
    EXPECT_EQ(qxglDeleteContext(legacy), 1);
    EXPECT_EQ(qxglDeleteContext(core), 1);
}

// "Fails once" must hold when threads race for the next creation: exactly
// one of them is refused.
TEST_F(PlatformLayerTest, AttribsFailureHitsExactlyOneCreationAcrossThreads)
{
    Window window;
    constexpr int kThreads = 6;
    qxglTestingFailNextAttribsContext();

    // Sized before the threads start, with one slot for each, so they can write without a lock.
    std::vector<QXGLContext> made(kThreads, nullptr);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // i is captured by value, since the loop goes on changing it while the threads run.
        threads.emplace_back([&, i] {
            ready.fetch_add(1);
            // Each thread spins until all six have arrived, so that their creations overlap.
            // Without this the first could finish before the last one starts, and the race would
            // go untested.
            while (ready.load() < kThreads) {
            }
            made[i] = qxglCreateContextAttribs(&window.dc, nullptr, 3, 3);
        });
    }
    for (auto &thread : threads)
        thread.join();

    int refused = 0;
    for (QXGLContext context : made) {
        // A slot left null is a refused creation; the other contexts are deleted here to keep the
        // live count even.
        if (context == nullptr)
            ++refused;
        else
            EXPECT_EQ(qxglDeleteContext(context), 1);
    }
    EXPECT_EQ(refused, 1);

    // One more creation shows that the failure does not come back once the threads are done.
    QXGLContext after = qxglCreateContextAttribs(&window.dc, nullptr, 3, 3);
    EXPECT_NE(after, nullptr) << "the switch is spent";
    EXPECT_EQ(qxglDeleteContext(after), 1);
}

TEST_F(PlatformLayerTest, ResetTurnsEverySwitchOff)
{
    Window window;
    qxglTestingFailLegacyContexts(1);
    qxglTestingFailNextAttribsContext();
    qxglTestingHideCreateContextExtension(1);
    // All three switches are on at this point, so each check below would fail if the reset missed
    // the switch it covers.
    qxglTestingReset();

    QXGLContext legacy = qxglCreateContext(&window.dc);
    QXGLContext core = qxglCreateContextAttribs(&window.dc, nullptr, 3, 3);
    EXPECT_NE(legacy, nullptr);
    EXPECT_NE(core, nullptr);
    EXPECT_TRUE(hasToken(qxglGetExtensionsString(&window.dc), QXGL_CREATE_CONTEXT_EXTENSION));
    // Deleted here because TearDown counts whatever is still alive as a leak.
    qxglDeleteContext(core);
    qxglDeleteContext(legacy);
}

TEST_F(PlatformLayerTest, BadVersionsAreRefused)
{
    Window window;
    // A zero version, a negative minor number and a version beyond what is available must each
    // give null.
    EXPECT_EQ(qxglCreateContextAttribs(&window.dc, nullptr, 0, 0), nullptr);
    EXPECT_EQ(qxglCreateContextAttribs(&window.dc, nullptr, 3, -1), nullptr);
    EXPECT_EQ(qxglCreateContextAttribs(&window.dc, nullptr, 9, 9), nullptr);
    // A refused request must not be counted as a live context.
    EXPECT_EQ(qxglTestingLiveContexts(), liveBefore_);
}

} // namespace
