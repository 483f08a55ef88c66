// Failures a test injects into the AEGP suites: no effect handle, and a
// parameter whose stream the host does not hand out.
#include "ProbeSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvyn::Host {
namespace {

using ::testing::HasSubstr;
using Testing::Op;
using Testing::runScript;
using Testing::setUpProbe;

TEST(AegpInjection, TheEffectHandleCanBeRefused)
{
    auto probe = setUpProbe();
    probe->injection().failEffectHandle(PF_Err_OUT_OF_MEMORY);
    std::vector<ProbeOp> ops = {Op(PROBE_NEW_EFFECT).slot(0)};
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_EQ(ops[0].result, PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(record.clean()) << describe(record); // nothing was handed out
}

TEST(AegpInjection, AStreamLookupFailsForOneParameterOnly)
{
    auto probe = setUpProbe();
    probe->injection().failStreamLookup(PROBE_P_RADIUS);
    std::vector<ProbeOp> ops = {Op(PROBE_NEW_EFFECT).slot(0),
                                Op(PROBE_NEW_STREAM).index(PROBE_P_RADIUS).slot(0).other(0),
                                Op(PROBE_NEW_STREAM).index(PROBE_P_AMOUNT).slot(1).other(0),
                                Op(PROBE_GET_STREAM_FLAGS).slot(1),
                                Op(PROBE_DISPOSE_STREAM).slot(1),
                                Op(PROBE_DISPOSE_EFFECT).slot(0)};
    const CommandRecord clean = runScript(*probe, ops);
    EXPECT_EQ(ops[1].result, PF_Err_INVALID_INDEX);
    EXPECT_EQ(ops[2].result, PF_Err_NONE);
    EXPECT_TRUE(clean.clean()) << describe(clean);

    // What the failed call left behind is no stream.
    std::vector<ProbeOp> misuse = {Op(PROBE_NEW_EFFECT).slot(0),
                                   Op(PROBE_NEW_STREAM).index(PROBE_P_RADIUS).slot(0).other(0),
                                   Op(PROBE_GET_STREAM_FLAGS).slot(0),
                                   Op(PROBE_DISPOSE_EFFECT).slot(0)};
    const CommandRecord record = runScript(*probe, misuse);
    EXPECT_THAT(record.violations, ::testing::ElementsAre(HasSubstr("unknown stream")));
}

} // namespace
} // namespace Orvyn::Host
