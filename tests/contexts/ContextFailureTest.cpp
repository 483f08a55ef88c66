// Contexts that cannot be made: the fault, nothing left behind, and a
// registry that recovers.
#include "framework/gl/AEOpenGLContext.hpp"
#include "framework/gl/ContextRegistry.hpp"
#include "framework/gl/OpenGLFault.hpp"
#include "framework/gl/SavedContextGuard.hpp"
#include "tests/contexts/RegistryFixture.hpp"
#include "tests/platform/RawGL.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <ostream>
#include <string>
#include <thread>

namespace Orvyn::testing {
namespace {

using ContextFailureTest = RegistryFixture;

// The step a fault names, or "none" when fn did not raise one.
template <class Fn>
std::string faultStep(Fn &&fn)
{
    try {
        fn();
    } catch (const AESDK_OpenGL_Fault &fault) {
        EXPECT_EQ(fault.code(), 1);
        return fault.step();
    }
    return "none";
}

struct RootFailureCase {
    const char *name;
    void (*inject)();
    const char *step;
};

void PrintTo(const RootFailureCase &failure, std::ostream *out)
{
    *out << failure.name;
}

class RootFailureTest : public RegistryFixture,
                        public ::testing::WithParamInterface<RootFailureCase> {};

// A driver that refuses the root, or cannot make contexts with a version:
// global set-up fails with the fault, and nothing of the half-made root is
// left alive or current.
TEST_P(RootFailureTest, StartupRaisesTheFaultAndLeavesNoRoot)
{
    GetParam().inject();
    EXPECT_EQ(faultStep([] { ContextRegistry::startup(); }), GetParam().step);
    EXPECT_EQ(ContextRegistry::rootContext(), nullptr);
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
    EXPECT_EQ(qxglGetCurrentContext(), nullptr);

    ContextRegistry::shutdown(); // set-down after a failed set-up
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Injected, RootFailureTest,
    ::testing::Values(
        RootFailureCase{"LegacyContextRefused", [] { qxglTestingFailLegacyContexts(1); },
                        "legacy context"},
        RootFailureCase{"NoCreateContextExtension",
                        [] { qxglTestingHideCreateContextExtension(1); },
                        "create-context extension"}),
    [](const auto &info) { return std::string(info.param.name); });

// With no root, a thread's context is made the way the root is: a legacy
// (compatibility) context sharing with nothing; set-down still deletes it.
TEST_F(ContextFailureTest, WithoutARootThreadContextsAreLegacyAndStillDeleted)
{
    qxglTestingFailLegacyContexts(1);
    EXPECT_THROW(ContextRegistry::startup(), AESDK_OpenGL_Fault);
    qxglTestingFailLegacyContexts(0);

    bool compatibility = false;
    onRenderThread([&] {
        SavedContextGuard hostContext;
        ContextRegistry::threadContext()->makeCurrent();
        compatibility = rawgl::isCompatibilityProfile();
    });
    EXPECT_TRUE(compatibility);
    EXPECT_EQ(qxglTestingLiveContexts(), 1);

    ContextRegistry::shutdown();
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
}

// A thread whose context failed gets no slot and tries again on its next
// render; the registry's lock is free meanwhile for other threads.
TEST_F(ContextFailureTest, FailedThreadContextIsRetriedAndBlocksNoOtherThread)
{
    {
        SavedContextGuard hostContext;
        ContextRegistry::startup();
    }
    qxglTestingFailNextAttribsContext();

    {
        SavedContextGuard hostContext;
        EXPECT_EQ(faultStep([] { ContextRegistry::threadContext(); }), "OpenGL 3.3 context");
    }
    EXPECT_EQ(qxglTestingLiveContexts(), 1) << "the half-made context is gone";
    EXPECT_EQ(qxglGetCurrentContext(), nullptr);

    // A lock left held would hang the other thread: give up after a minute
    // rather than leave CTest to kill a silent process.
    std::promise<AEOpenGLContext *> otherMade;
    auto other = otherMade.get_future();
    std::thread([&otherMade] {
        AEOpenGLContext *made = nullptr;
        {
            SavedContextGuard hostContext;
            made = ContextRegistry::threadContext();
        }
        otherMade.set_value(made); // its last step: nothing of it runs on afterwards
    }).detach();
    if (other.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        ADD_FAILURE() << "another thread could not get its context: the lock was kept";
        std::_Exit(1);
    }
    AEOpenGLContext *otherContext = other.get();
    ASSERT_NE(otherContext, nullptr);

    AEOpenGLContext *retried = nullptr;
    {
        SavedContextGuard hostContext;
        retried = ContextRegistry::threadContext();
    }
    ASSERT_NE(retried, nullptr);
    EXPECT_NE(retried, otherContext);
    {
        SavedContextGuard hostContext;
        EXPECT_EQ(ContextRegistry::threadContext(), retried) << "kept once made";
    }
    EXPECT_EQ(qxglTestingLiveContexts(), 3);
}

} // namespace
} // namespace Orvyn::testing
