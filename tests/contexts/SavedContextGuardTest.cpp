// The host's own context around our commands: whatever the host had current
// (its context, display, surfaces and client API) is current again after
// every command, its GL state untouched; with nothing current, nothing is.
#include "framework/gl/AEOpenGLContext.hpp"
#include "framework/gl/ContextRegistry.hpp"
#include "framework/gl/OpenGLFault.hpp"
#include "framework/gl/SavedContextGuard.hpp"
#include "tests/contexts/RegistryFixture.hpp"
#include "tests/platform/HostEGLContext.hpp"
#include "tests/platform/RawGL.hpp"

#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Orvyn::testing {
namespace {

// Each component is a sum of powers of two and so exact in a float, which lets the check use plain
// equality. The value differs from GL's initial clear colour of all zeros and from the one our
// renders set.
constexpr std::array<float, 4> kHostMarker = {0.25f, 0.5f, 0.75f, 1.0f};

// What the host has current while it calls us.
class HostSide {
public:
    // Hosts are held and destroyed through a pointer to this base.
    virtual ~HostSide() = default;
    virtual void makeCurrent() = 0;
    // Empty when the host's binding is current again, else what differs.
    virtual std::string checkCurrent() const = 0;
};

// Reads the clear colour of whatever context is current, so it means something only after the
// caller has checked that this is the host's.
std::string markerCheck()
{
    return rawgl::clearColor() == kHostMarker ? "" : "the host's clear colour changed";
}

class PlainEGLHost : public HostSide {
public:
    explicit PlainEGLHost(HostEGLContext::Kind kind) : context_(kind) {}
    void makeCurrent() override
    {
        context_.makeCurrent();
        // The clear colour belongs to the context, so it shows whether a command wrote into the
        // host's context, even when the binding itself came back correctly.
        rawgl::setClearColor(kHostMarker[0], kHostMarker[1], kHostMarker[2], kHostMarker[3]);
    }
    std::string checkCurrent() const override
    {
        // The binding comes first: with the wrong context current, the marker would be read from
        // somebody else's state.
        if (!context_.isCurrent())
            return "the host's context, surfaces or API are not current";
        return markerCheck();
    }

private:
    HostEGLContext context_;
};

// A host that makes its context through the same platform layer we use.
class PlatformLayerHost : public HostSide {
public:
    // The window must exist and have its pixel format before the context is created on it; the
    // destructor undoes this in reverse.
    PlatformLayerHost()
    {
        qxglCreateHiddenWindow(&dc_);
        qxglSetPixelFormat(&dc_);
        context_ = qxglCreateContext(&dc_);
    }
    ~PlatformLayerHost() override
    {
        qxglDeleteContext(context_);
        qxglDestroyHiddenWindow(&dc_);
    }
    void makeCurrent() override
    {
        // A failed ASSERT leaves only this function; the test goes on to its own checkCurrent.
        ASSERT_NE(context_, nullptr);
        ASSERT_EQ(qxglMakeCurrent(&dc_, context_), 1);
        rawgl::setClearColor(kHostMarker[0], kHostMarker[1], kHostMarker[2], kHostMarker[3]);
    }
    std::string checkCurrent() const override
    {
        if (qxglQueryAPI() != QXGL_OPENGL_API || qxglGetCurrentContext() != context_)
            return "the host's context is not current";
        return markerCheck();
    }

private:
    QXGLDeviceContext dc_{};
    QXGLContext context_ = nullptr;
};

// A host with nothing current, and its thread's API as it left it.
class NoContextHost : public HostSide {
public:
    // Makes nothing current; it only notes the API bound at this moment, which checkCurrent
    // compares with later.
    void makeCurrent() override { api_ = eglQueryAPI(); }
    std::string checkCurrent() const override
    {
        // Must run before the rebinding below, which would hide a change.
        if (eglQueryAPI() != api_)
            return "the host's bound API changed";
        if (eglGetCurrentContext() != EGL_NO_CONTEXT)
            return "a context is current for the host's API";
        // EGL answers eglGetCurrentContext for the bound API only, so the query above, made under
        // OpenGL ES, would miss an OpenGL context left current. Binding OpenGL for a moment lets
        // the test ask about that one too.
        eglBindAPI(EGL_OPENGL_API);
        const bool none = eglGetCurrentContext() == EGL_NO_CONTEXT;
        // Puts the host's API back, so that the check changes nothing and the next call does not
        // fail at its first comparison.
        eglBindAPI(api_);
        return none ? "" : "an OpenGL context is left current";
    }

private:
    EGLenum api_ = EGL_OPENGL_ES_API;
};

// Holds a factory and not a host, because the host has to be made, made current and destroyed on
// the test's own thread: a current context belongs to one thread.
struct HostCase {
    const char *name;
    std::function<std::unique_ptr<HostSide>()> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const HostCase &host, std::ostream *out)
{
    *out << host.name;
}

class SavedContextGuardTest : public RegistryFixture,
                              public ::testing::WithParamInterface<HostCase> {};

// One plug-in life as the host drives it, on one host thread: set-up, a
// render whose context cannot be made, two renders, set-down.
TEST_P(SavedContextGuardTest, HostBindingIsBackAfterEveryCommand)
{
    onRenderThread([] {
        std::unique_ptr<HostSide> host = GetParam().make();
        host->makeCurrent();
        // Proves the check itself passes before any command runs, so that a later failure can be
        // put down to the command.
        ASSERT_EQ(host->checkCurrent(), "");
        // Taken after the host exists. PlatformLayerHost makes its context through the counted
        // layer, so the end is compared with this number and not with 0.
        const int hostContexts = qxglTestingLiveContexts();

        {
            // The braces end the guard before the check that follows, which must see the host's
            // binding and not ours.
            SavedContextGuard hostContext;
            ContextRegistry::startup();
        }
        EXPECT_EQ(host->checkCurrent(), "") << "after global set-up";

        {
            SavedContextGuard hostContext;
            // Arms one failure for the next context made. EXPECT_THROW catches the exception
            // inside the scope, so the guard still ends normally and has to restore the host.
            qxglTestingFailNextAttribsContext();
            EXPECT_THROW(ContextRegistry::threadContext(), AESDK_OpenGL_Fault);
        }
        EXPECT_EQ(host->checkCurrent(), "") << "after a render that failed";

        // The first round must make the context that failed just before, so a failed attempt may
        // not leave an unusable entry behind for this thread; the second round reuses it.
        for (int render = 0; render < 2; ++render) {
            SavedContextGuard hostContext;
            ContextRegistry::threadContext()->makeCurrent();
            // Differs from the marker, so if this landed in the host's context, the check below
            // would report a changed clear colour.
            rawgl::setClearColor(1.f, 0.f, 1.f, 0.f); // our own state, in our context
            // Restores while the guard is still alive; its destructor then has nothing left to do,
            // as OnlyTheFirstRestoreActs shows.
            hostContext.restore();
            EXPECT_EQ(host->checkCurrent(), "") << "after render " << render;
        }

        {
            SavedContextGuard hostContext;
            ContextRegistry::rootContext()->makeCurrent();
            ContextRegistry::shutdown();
        }
        EXPECT_EQ(host->checkCurrent(), "") << "after global set-down";
        EXPECT_EQ(qxglTestingLiveContexts(), hostContexts) << "only the host's own are left";
    });
}

// The last argument makes the host's name part of the test name, so names have to be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hosts, SavedContextGuardTest,
    ::testing::Values(
        HostCase{"NoContext", [] { return std::make_unique<NoContextHost>(); }},
        HostCase{"OpenGLOnPbuffer",
                 [] {
                     return std::make_unique<PlainEGLHost>(HostEGLContext::Kind::OpenGLOnPbuffer);
                 }},
        HostCase{"OpenGLSurfaceless",
                 [] {
                     return std::make_unique<PlainEGLHost>(
                         HostEGLContext::Kind::OpenGLSurfaceless);
                 }},
        HostCase{"OpenGLESOnPbuffer",
                 [] {
                     return std::make_unique<PlainEGLHost>(
                         HostEGLContext::Kind::OpenGLESOnPbuffer);
                 }},
        HostCase{"ThroughThePlatformLayer",
                 [] { return std::make_unique<PlatformLayerHost>(); }}),
    [](const auto &info) { return std::string(info.param.name); });

using SavedContextGuardOnceTest = RegistryFixture;

TEST_F(SavedContextGuardOnceTest, OnlyTheFirstRestoreActs)
{
    qxglMakeCurrent(nullptr, nullptr);
    ContextRegistry::startup();
    // Start-up leaves the root current; without this the guard would save the root, and the null
    // expected after the first restore could not come about.
    qxglMakeCurrent(nullptr, nullptr);
    {
        SavedContextGuard hostContext; // nothing current
        ContextRegistry::rootContext()->makeCurrent();
        hostContext.restore();
        EXPECT_EQ(qxglGetCurrentContext(), nullptr);

        // Changes the binding after the guard has acted. A second restore that still worked would
        // clear it, and the expectation below would see null.
        ContextRegistry::rootContext()->makeCurrent();
        hostContext.restore();
        EXPECT_EQ(qxglGetCurrentContext(), ContextRegistry::rootContext()->handle());
    }
    EXPECT_EQ(qxglGetCurrentContext(), ContextRegistry::rootContext()->handle())
        << "the destructor does not restore a second time";
}

} // namespace
} // namespace Orvyn::testing
