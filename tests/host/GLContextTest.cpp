// The host can run a command with its own GL context current, or with none,
// and tell afterwards whether the plug-in gave that state back.
#include "ProbeSupport.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace Orvyn::Host {
namespace {

using Testing::Op;

using Testing::runScript;
using Testing::setUpProbe;

// One script run under one context mode. The test also requires each op to succeed, so an expected
// false in restored comes from the state the script left, not from an op that failed.
struct GLCase {
    const char *name;
    HostContextMode mode;
    std::vector<ProbeOp> ops;
    bool restored;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const GLCase &c, std::ostream *out)
{
    *out << c.name;
}

class HostContext : public ::testing::TestWithParam<GLCase> {};

TEST_P(HostContext, TheReportTellsWhetherTheStateCameBack)
{
    auto probe = setUpProbe();
    probe->setHostContextMode(GetParam().mode);
    // A copy, because GetParam() is const and the script run writes each op's result back into the
    // vector.
    std::vector<ProbeOp> ops = GetParam().ops;
    const CommandRecord record = runScript(*probe, ops);
    // ASSERT rather than EXPECT: the lines below dereference the optional.
    ASSERT_TRUE(record.hostContext.has_value());
    EXPECT_EQ(record.hostContext->mode, GetParam().mode);
    EXPECT_EQ(record.hostContext->restored(), GetParam().restored);
    for (const ProbeOp &op : ops)
        EXPECT_EQ(op.result, PF_Err_NONE);
}

// The verdict depends on how the state ends, not on what happened in between: starting with none,
// making a context and releasing it ends with none again, so NoneMadeAndReleased expects true,
// while the same release under Own expects false.
INSTANTIATE_TEST_SUITE_P(
    Host, HostContext,
    ::testing::Values(
        GLCase{"OwnUntouched", HostContextMode::Own, {}, true},
        GLCase{"OwnMarkerChanged", HostContextMode::Own, {Op(PROBE_GL_SET_CLEAR_COLOR)}, false},
        GLCase{"OwnReleased", HostContextMode::Own, {Op(PROBE_GL_RELEASE_CURRENT)}, false},
        GLCase{"OwnReplaced", HostContextMode::Own, {Op(PROBE_GL_MAKE_OWN_CURRENT)}, false},
        GLCase{"NoneUntouched", HostContextMode::None, {}, true},
        GLCase{"NoneReplaced", HostContextMode::None, {Op(PROBE_GL_MAKE_OWN_CURRENT)}, false},
        GLCase{"NoneMadeAndReleased",
               HostContextMode::None,
               {Op(PROBE_GL_MAKE_OWN_CURRENT), Op(PROBE_GL_RELEASE_CURRENT)},
               true}),
    [](const auto &info) { return std::string(info.param.name); });

// The parameterised cases are registered as Host/HostContext, so plain tests can use the suite
// name HostContext too.
TEST(HostContext, TheHostsContextStaysCurrentAfterTheCommand)
{
    auto probe = setUpProbe();
    probe->setHostContextMode(HostContextMode::Own);
    const CommandRecord record = probe->about();
    ASSERT_TRUE(record.hostContext.has_value());
    EXPECT_TRUE(record.hostContext->hostContextCurrent);
    EXPECT_TRUE(record.hostContext->markerIntact);
    EXPECT_EQ(currentGLContext(), hostContextForThisThread());
}

TEST(HostContext, EachThreadHasItsOwnHostContext)
{
    auto probe = setUpProbe();
    probe->setHostContextMode(HostContextMode::Own);
    EXPECT_TRUE(probe->about().hostContext->restored());
    void *mainContext = hostContextForThisThread();
    void *otherContext = nullptr;
    bool restored = false;
    std::thread other([&] {
        restored = probe->about().hostContext->restored();
        otherContext = hostContextForThisThread();
    });
    // The thread writes its results through captured references, so they are read only after the
    // join.
    other.join();
    EXPECT_TRUE(restored);
    EXPECT_NE(otherContext, nullptr);
    EXPECT_NE(otherContext, mainContext);
}

TEST(HostContext, LeaveModeReportsNothing)
{
    // No mode is set here, so the record's optional stays empty.
    auto probe = setUpProbe();
    EXPECT_FALSE(probe->about().hostContext.has_value());
}

} // namespace
} // namespace Orvyn::Host
