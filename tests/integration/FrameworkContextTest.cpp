// The plug-in's GL contexts seen from the host: one context per rendering
// thread sharing its objects through the root, the host's own context given
// back after every command, and failures to make contexts ending commands
// cleanly.
#include "FrameworkPluginSupport.hpp"

#include "platform/qxgl_testing.h"
#include "tests/platform/RawGL.hpp"

#include <string>
#include <thread>
#include <vector>

namespace Orvyn {
namespace {

using Host::CommandRecord;
using Host::Effect;
using Host::HostContextMode;
using Host::World;

// What a render of the probe reports in its output's top-left pixel.
struct Verdict {
    bool madeSharedTexture = false;
    bool sawSharedTexture = false;
};

class FrameworkContexts : public ::testing::Test {
protected:
    FrameworkContexts() { qxglTestingReset(); }
    ~FrameworkContexts() override { qxglTestingReset(); }

    void setUp(Effect &effect)
    {
        EXPECT_COMMAND(effect.globalSetup(), PF_Err_NONE);
        EXPECT_COMMAND(effect.paramsSetup(), PF_Err_NONE);
    }

    static Verdict render(Effect &effect, PF_Err expected = PF_Err_NONE)
    {
        World input(8, 4, PF_PixelFormat_ARGB32);
        World output(8, 4, PF_PixelFormat_ARGB32);
        EXPECT_COMMAND(effect.render(input, output), expected);
        const Host::PixelValue first = output.pixel(0, 0);
        return {first.red == 1, first.green == 1};
    }

    static Verdict renderOnNewThread(Effect &effect)
    {
        Verdict verdict;
        std::thread([&] { verdict = render(effect); }).join();
        return verdict;
    }

    Effect fx{Testing::frameworkProbe()};
};

TEST_F(FrameworkContexts, GlobalSetupMakesTheRootAndSetdownDeletesEveryContext)
{
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
    setUp(fx);
    EXPECT_EQ(qxglTestingLiveContexts(), 1);
    render(fx);
    renderOnNewThread(fx);
    EXPECT_EQ(qxglTestingLiveContexts(), 3);
    EXPECT_COMMAND(fx.globalSetdown(), PF_Err_NONE);
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
}

TEST_F(FrameworkContexts, RendersOnOneThreadShareOneContext)
{
    setUp(fx);
    const Verdict first = render(fx);
    EXPECT_TRUE(first.madeSharedTexture);
    EXPECT_EQ(qxglTestingLiveContexts(), 2); // the root and this thread's

    const Verdict second = render(fx);
    EXPECT_FALSE(second.madeSharedTexture);
    EXPECT_TRUE(second.sawSharedTexture);
    EXPECT_EQ(qxglTestingLiveContexts(), 2);
}

TEST_F(FrameworkContexts, ARenderOnANewThreadGetsItsOwnContextSharingTheFirstsObjects)
{
    setUp(fx);
    EXPECT_TRUE(render(fx).madeSharedTexture);
    const Verdict other = renderOnNewThread(fx);
    EXPECT_FALSE(other.madeSharedTexture);
    EXPECT_TRUE(other.sawSharedTexture);
    EXPECT_EQ(qxglTestingLiveContexts(), 3);
}

TEST_F(FrameworkContexts, BannerDescribesEachNewContext)
{
    ::testing::internal::CaptureStdout();
    setUp(fx);
    const std::string banner = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(banner.rfind("\nOpenGL Version:  ", 0), 0u) << banner;
    for (const char *label : {"\nOpenGL Vendor:   ", "\nOpenGL Renderer: ", "\nOpenGL Revision: "})
        EXPECT_NE(banner.find(label), std::string::npos) << label << "\n" << banner;
    EXPECT_NE(banner.find(" (gl.xml)\n\n"), std::string::npos) << banner;
}

// Every command that touches GL puts back what the host had current.
class HostContextGivenBack : public FrameworkContexts,
                             public ::testing::WithParamInterface<HostContextMode> {};

TEST_P(HostContextGivenBack, AfterEveryCommand)
{
    fx.setHostContextMode(GetParam());
    const CommandRecord setup = fx.globalSetup();
    EXPECT_COMMAND(setup, PF_Err_NONE);
    ASSERT_TRUE(setup.hostContext.has_value());
    EXPECT_TRUE(setup.hostContext->restored());
    EXPECT_COMMAND(fx.paramsSetup(), PF_Err_NONE);

    for (int i = 0; i < 2; ++i) {
        World input(8, 4, PF_PixelFormat_ARGB32);
        World output(8, 4, PF_PixelFormat_ARGB32);
        const CommandRecord rendered = fx.render(input, output);
        EXPECT_COMMAND(rendered, PF_Err_NONE);
        ASSERT_TRUE(rendered.hostContext.has_value());
        EXPECT_TRUE(rendered.hostContext->restored()) << "render " << i;
    }

    const CommandRecord setdown = fx.globalSetdown();
    EXPECT_COMMAND(setdown, PF_Err_NONE);
    ASSERT_TRUE(setdown.hostContext.has_value());
    EXPECT_TRUE(setdown.hostContext->restored());
}

INSTANTIATE_TEST_SUITE_P(HostHas, HostContextGivenBack,
                         ::testing::Values(HostContextMode::Own, HostContextMode::None),
                         [](const auto &info) {
                             return info.param == HostContextMode::Own ? std::string("ItsOwnContext")
                                                                       : std::string("NoContext");
                         });

TEST_F(FrameworkContexts, ARootThatCannotBeMadeFailsGlobalSetupAndSetdownStillCleansUp)
{
    fx.setHostContextMode(HostContextMode::Own);
    qxglTestingFailLegacyContexts(1);
    const CommandRecord setup = fx.globalSetup();
    EXPECT_EQ(setup.returnCode, PF_Err_BAD_CALLBACK_PARAM) << Host::describe(setup);
    EXPECT_TRUE(setup.balanced());
    EXPECT_TRUE(setup.hostContext->restored());
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
    qxglTestingReset();

    const CommandRecord setdown = fx.globalSetdown();
    EXPECT_COMMAND(setdown, PF_Err_NONE);
    EXPECT_TRUE(setdown.hostContext->restored());
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
}

// Without a root, set-down must leave no context current while it releases
// what renders made (the render target's objects, the renderer's texture):
// left in the host's context, those releases would delete the host's own
// objects that happen to carry the same names, which every context numbers
// from 1. A failed set-up still lets renders make contexts of their own.
TEST_F(FrameworkContexts, SetdownAfterAFailedSetupLeavesTheHostsObjectsAlone)
{
    fx.setHostContextMode(HostContextMode::Own);
    qxglTestingFailLegacyContexts(1);
    EXPECT_EQ(fx.globalSetup().returnCode, PF_Err_BAD_CALLBACK_PARAM);
    qxglTestingReset();
    EXPECT_COMMAND(fx.paramsSetup(), PF_Err_NONE);
    EXPECT_TRUE(render(fx).madeSharedTexture);
    EXPECT_EQ(qxglTestingLiveContexts(), 1);

    std::vector<unsigned> hostTextures;
    {
        const Host::HostGLScope hostContext(HostContextMode::Own);
        for (int i = 0; i < 16; ++i)
            hostTextures.push_back(testing::rawgl::createTexture());
    }
    ASSERT_EQ(hostTextures.front(), 1u) << "the host's names must meet the plug-in's";

    const CommandRecord setdown = fx.globalSetdown();
    EXPECT_COMMAND(setdown, PF_Err_NONE);
    EXPECT_TRUE(setdown.hostContext->restored());
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
    for (const unsigned texture : hostTextures)
        EXPECT_TRUE(testing::rawgl::isTexture(texture)) << "the host's texture " << texture << " was deleted";
}

TEST_F(FrameworkContexts, AMissingCreateContextExtensionFailsGlobalSetup)
{
    qxglTestingHideCreateContextExtension(1);
    const CommandRecord setup = fx.globalSetup();
    EXPECT_EQ(setup.returnCode, PF_Err_BAD_CALLBACK_PARAM) << Host::describe(setup);
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
}

TEST_F(FrameworkContexts, AThreadContextThatCannotBeMadeFailsThatRenderOnly)
{
    fx.setHostContextMode(HostContextMode::Own);
    setUp(fx);
    qxglTestingFailNextAttribsContext();
    World input(8, 4, PF_PixelFormat_ARGB32);
    World output(8, 4, PF_PixelFormat_ARGB32);
    const CommandRecord failed = fx.render(input, output);
    EXPECT_COMMAND(failed, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(failed.hostContext->restored());
    EXPECT_EQ(qxglTestingLiveContexts(), 1);

    // The same thread tries again on its next render.
    EXPECT_TRUE(render(fx).madeSharedTexture);
    EXPECT_EQ(qxglTestingLiveContexts(), 2);
}

// Two plug-ins built from the framework, in one process: each has its own
// registry and renderer, so setting one down leaves the other working.
TEST_F(FrameworkContexts, TwoPluginsKeepTheirOwnContexts)
{
    Effect other{Testing::frameworkProbe("QX_Framework_Probe_B")};
    setUp(fx);
    setUp(other);
    EXPECT_EQ(qxglTestingLiveContexts(), 2);
    EXPECT_TRUE(render(fx).madeSharedTexture);
    EXPECT_TRUE(render(other).madeSharedTexture); // not the first plug-in's texture
    EXPECT_EQ(qxglTestingLiveContexts(), 4);

    EXPECT_COMMAND(fx.globalSetdown(), PF_Err_NONE);
    EXPECT_EQ(qxglTestingLiveContexts(), 2);
    EXPECT_TRUE(render(other).sawSharedTexture);
    EXPECT_COMMAND(other.globalSetdown(), PF_Err_NONE);
    EXPECT_EQ(qxglTestingLiveContexts(), 0);
}

} // namespace
} // namespace Orvyn
