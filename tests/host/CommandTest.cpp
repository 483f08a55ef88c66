// The command driver: the global commands, the PiPL check after global
// set-up, the life cycle the host keeps, and raw commands.
#include "ProbeSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvyn::Host {
namespace {

using Testing::Op;

using ::testing::HasSubstr;
using Testing::configure;
using Testing::probeLibrary;

TEST(Command, AboutReturnsTheTextWithTheVersionOfThePiPL)
{
    Effect probe(probeLibrary());
    Effect lite(Testing::liteProbeLibrary());
    const CommandRecord about = probe.about();
    EXPECT_EQ(about.returnCode, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Probe v1.2\rQX Probe");
    EXPECT_TRUE(about.clean()) << describe(about);
    // The counts show that one acquire and one sprintf are enough to produce the whole text.
    EXPECT_EQ(about.countCalls("AcquireSuite(\"PF ANSI Suite\", 1)"), 1u);
    EXPECT_EQ(about.countCalls("sprintf"), 1u);
    EXPECT_EQ(lite.about().returnMessage, "QX Probe Lite v1.0\rQX Probe Lite");
}

TEST(Command, ReturnMessageHoldsTwoHundredFiftyFiveCharacters)
{
    static_assert(sizeof(PF_OutData::return_msg) == 256);
    Effect probe(probeLibrary());
    probe.about();
    // return_msg has indexes 0 to 255, so the last one must stay zero for a text of 255 characters
    // to be terminated.
    EXPECT_EQ(probe.lastOutData().return_msg[255], '\0');
}

TEST(Command, GlobalSetupThatMatchesThePiPLIsClean)
{
    Effect probe(probeLibrary());
    const CommandRecord setup = probe.globalSetup();
    EXPECT_EQ(setup.returnCode, PF_Err_NONE);
    EXPECT_TRUE(setup.clean()) << describe(setup);
    EXPECT_EQ(probe.lastOutData().my_version, 0x90001u);
    EXPECT_EQ(probe.library().globalState(), GlobalState::SetUp);
}

TEST(Command, GlobalSetupThatDiffersFromThePiPLIsReportedFieldByField)
{
    Effect probe(probeLibrary());
    ProbeConfig config{};
    // With lie set the probe answers global set-up from this configuration instead of its own
    // values, so configure has to come before globalSetup.
    config.lie = 1;
    config.version = 0x88001;
    // The PiPL declares 0x2000000; adding the custom-UI bit 0x8000 gives 0x2008000, the value in
    // the second message.
    config.outFlags = PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_CUSTOM_UI;
    config.outFlags2 = 0;
    configure(probe, config);
    const CommandRecord setup = probe.globalSetup();
    EXPECT_EQ(setup.returnCode, PF_Err_NONE);
    ASSERT_EQ(setup.violations.size(), 3u) << describe(setup);
    EXPECT_EQ(setup.violations[0], "my_version 0x88001 differs from the PiPL's 0x90001");
    EXPECT_EQ(setup.violations[1], "out_flags 0x2008000 differs from the PiPL's 0x2000000");
    EXPECT_EQ(setup.violations[2], "out_flags2 0x0 differs from the PiPL's 0x8");
    // The check follows the command, yet its findings must also be in the record kept in the
    // history.
    EXPECT_EQ(probe.history().back().violations, setup.violations);
}

TEST(Command, TheLifeCycleIsKept)
{
    Effect probe(probeLibrary());
    EXPECT_THROW(probe.paramsSetup(), HostError);
    EXPECT_THROW(probe.globalSetdown(), HostError);
    probe.globalSetup();
    EXPECT_THROW(probe.globalSetup(), HostError);
    {
        // Another instance of the same library cannot set it up again.
        Effect second(probeLibrary());
        // The set-up state belongs to the library, not to the instance. Destroying `second` at the
        // end of this block must not set the library down, since `probe` goes on to use it.
        EXPECT_THROW(second.globalSetup(), HostError);
    }
    World input(4, 4, PF_PixelFormat_ARGB32);
    World output(4, 4, PF_PixelFormat_ARGB32);
    EXPECT_THROW(probe.render(input, output), HostError); // parameters not set up
    probe.paramsSetup();
    EXPECT_EQ(probe.render(input, output).returnCode, PF_Err_NONE);
    probe.globalSetdown();
    EXPECT_EQ(probe.library().globalState(), GlobalState::SetDown);
    // try and catch in place of EXPECT_THROW because the message is tested as well; it tells this
    // refusal from the one for parameters not set up.
    try {
        probe.render(input, output);
        FAIL() << "rendered after set-down";
    } catch (const HostError &error) {
        EXPECT_THAT(error.what(), HasSubstr("after global set-down"));
    }
    EXPECT_THROW(probe.paramsSetup(), HostError);
    EXPECT_EQ(probe.about().returnCode, PF_Err_NONE); // about needs no set-up
}

TEST(Command, AnEffectSetsDownWhatItSetUp)
{
    // The test keeps its own reference, so the library and its state can be read after the
    // effect's destructor has run.
    auto library = probeLibrary();
    {
        Effect probe(library);
        probe.globalSetup();
    }
    EXPECT_EQ(library->globalState(), GlobalState::SetDown);
}

TEST(Command, ACommandOutsideThePluginsRowReturnsZeroAndTouchesNothing)
{
    auto probe = Testing::setUpProbe();
    for (PF_Cmd command : {PF_Cmd(PF_Cmd_EVENT), PF_Cmd(PF_Cmd_SMART_PRE_RENDER), PF_Cmd(PF_Cmd_SMART_RENDER), PF_Cmd(2), PF_Cmd(999)}) {
        const CommandRecord record = probe->send(command);
        EXPECT_EQ(record.returnCode, PF_Err_NONE) << command;
        EXPECT_TRUE(record.calls.empty()) << describe(record);
        // A zero return code alone could hide a write to the output data, so that is checked
        // apart.
        EXPECT_FALSE(record.outDataWritten) << command;
        EXPECT_TRUE(record.clean()) << describe(record);
    }
    // The same log does show calls when the plug-in makes them.
    EXPECT_FALSE(probe->about().calls.empty());
}

TEST(Command, RawSendPassesTheExtraAndRecordsTheResult)
{
    Effect probe(probeLibrary());
    std::vector<ProbeOp> ops = {
        Op(PROBE_ACQUIRE_SUITE).name("No Such Suite").version(1),
    };
    // No global set-up comes first. The failing operation's error is expected in three places: the
    // operation, the returned record and the history.
    const CommandRecord record = Testing::runScript(probe, ops, nullptr, true);
    EXPECT_EQ(record.command, PROBE_CMD_SCRIPT);
    EXPECT_EQ(record.returnCode, A_Err_MISSING_SUITE);
    EXPECT_EQ(ops[0].result, A_Err_MISSING_SUITE);
    EXPECT_EQ(probe.history().back().returnCode, A_Err_MISSING_SUITE);
}

TEST(Command, InDataCarriesTimeDownsampleAndLayerSize)
{
    auto probe = Testing::setUpProbe();
    probe->setTime(CommandTime{48, 2, 24});
    probe->setDownsample({1, 2}, {1, 3});
    probe->setLayerSize(640, 480);
    int seenTime = -1;
    // The callback supplies the value for the checkout and holds seenTime by reference, so it must
    // not run after this test. With time 48 and step 2 it stores 24.
    probe->params().setValueAtTime(PROBE_P_AMOUNT, [&](PF_ParamDef &def, const CommandTime &time) {
        seenTime = time.time;
        def.u.sd.value = time.time / time.step;
    });
    std::vector<ProbeOp> ops = {Op(PROBE_CHECKOUT).index(PROBE_P_AMOUNT).slot(0),
                                Op(PROBE_CHECKIN).slot(0)};
    // Relies on the PROBE_IN_ constants being consecutive and starting at 0, since the same number
    // later indexes `expected` and, after the two parameter operations, ops[2 + field].
    for (A_long field = PROBE_IN_WIDTH; field <= PROBE_IN_TIME_SCALE; ++field)
        ops.push_back(Op(PROBE_READ_IN_DATA).index(field));
    const CommandRecord record = Testing::runScript(*probe, ops);
    EXPECT_TRUE(record.clean()) << describe(record);
    // The probe checks out at in_data's current time.
    EXPECT_EQ(seenTime, 48);
    EXPECT_EQ(ops[0].value, PF_Param_SLIDER);
    EXPECT_EQ(ops[0].first, 24); // time / step
    // Width and height are the layer size after downsampling: 640 * 1 / 2 = 320 and 480 * 1 / 3 =
    // 160. The other entries follow the order of the constants.
    const A_long expected[] = {320, 160, 1, 2, 1, 3, 48, 2, 24};
    for (A_long field = PROBE_IN_WIDTH; field <= PROBE_IN_TIME_SCALE; ++field)
        EXPECT_EQ(ops[2 + field].value, expected[field]) << "in_data field " << field;
}

} // namespace
} // namespace Orvyn::Host
