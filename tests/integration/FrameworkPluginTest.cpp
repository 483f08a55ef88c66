// The commands every plug-in shares, as the host sees them: about, global
// set-up and set-down, parameter set-up, commands a plug-in does not answer,
// and failures of any kind ending a command with 516.
#include "FrameworkPluginSupport.hpp"

#include <string>
#include <vector>

namespace Orvyn {
namespace {

using Host::CommandRecord;
using Host::Effect;

// Sends commands to the probe plug-in through the reference host and checks the CommandRecord each
// one returns, along with the out-data and parameters the host keeps. Each test has its own
// Effect, so nothing set up or refused in one carries over to the next. Tests that need parameters
// run global set-up first, then parameter set-up. EXPECT_COMMAND checks the return code and also
// that everything taken was given back.
class FrameworkPlugin : public ::testing::Test {
protected:
    Effect fx{Testing::frameworkProbe()};
};

TEST_F(FrameworkPlugin, AboutNamesTheEffectAndItsVersion)
{
    const CommandRecord about = fx.about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Framework Probe v1.3\rQX Framework Probe");
    EXPECT_EQ(about.countCalls("AcquireSuite(\"PF ANSI Suite\", 1)"), 1u);
}

TEST_F(FrameworkPlugin, AboutWithoutTheAnsiSuiteFails)
{
    fx.injection().refuseSuite("PF ANSI Suite");
    const CommandRecord about = fx.about();
    // The refusal has to come back as a plain error with nothing left checked out, which is why
    // this goes through EXPECT_COMMAND and not just the return code.
    EXPECT_COMMAND(about, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(about.returnMessage, "");
}

TEST_F(FrameworkPlugin, GlobalSetupWritesThePiPLVersionAndFlags)
{
    // The host reports any difference from the PiPL as a violation.
    EXPECT_COMMAND(fx.globalSetup(), PF_Err_NONE);
    // The about text shows only 1.3; the last argument, build 1, is visible only in this packed
    // word.
    EXPECT_EQ(fx.lastOutData().my_version, PF_VERSION_WORD(1, 3, 0, 0, 1));
    EXPECT_EQ(fx.lastOutData().out_flags, PF_OutFlag_NONE);
    EXPECT_EQ(fx.lastOutData().out_flags2, PF_OutFlag2_NONE);
    EXPECT_COMMAND(fx.globalSetdown(), PF_Err_NONE);
}

TEST_F(FrameworkPlugin, CommandsOutsideItsRowReturnZeroAndTouchNothing)
{
    EXPECT_COMMAND(fx.globalSetup(), PF_Err_NONE);
    EXPECT_COMMAND(fx.paramsSetup(), PF_Err_NONE);
    // Both set-ups have already run, so a zero here is the answer of a working plug-in. The bare
    // numbers include a negative one, which must not be used to index anything.
    for (PF_Cmd cmd : std::initializer_list<PF_Cmd>{2, 5, PF_Cmd_UPDATE_PARAMS_UI, PF_Cmd_EVENT, PF_Cmd_SMART_PRE_RENDER,
                       PF_Cmd_SMART_RENDER, 99, -1}) {
        const CommandRecord record = fx.send(cmd);
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_TRUE(record.calls.empty()) << "command " << cmd << "\n" << Host::describe(record);
        EXPECT_FALSE(record.outDataWritten) << "command " << cmd;
    }
}

TEST_F(FrameworkPlugin, ParameterSetupDeclaresEveryKindInOrder)
{
    EXPECT_COMMAND(fx.globalSetup(), PF_Err_NONE);
    const CommandRecord setup = fx.paramsSetup();
    EXPECT_COMMAND(setup, PF_Err_NONE);
    // The count includes the input layer at index 0, which is never added by a call: 12 add_param
    // calls give 13.
    EXPECT_EQ(fx.lastOutData().num_params, 13);
    ASSERT_EQ(fx.params().size(), 13u);

    struct Expected {
        PF_ParamType type;
        const char *name;
    } expected[] = {
        {PF_Param_LAYER, ""},           {PF_Param_SLIDER, "Whole Number"},
        {PF_Param_FIX_SLIDER, "Fixed Number"}, {PF_Param_FLOAT_SLIDER, "Real Number"},
        {PF_Param_ANGLE, "Turn"},       {PF_Param_CHECKBOX, ""},
        {PF_Param_COLOR, "Tint"},       {PF_Param_GROUP_START, "Placement"},
        {PF_Param_POINT, "Spot"},       {PF_Param_POPUP, "Choice"},
        {PF_Param_GROUP_END, ""},       {PF_Param_LAYER, "Other Layer"},
        {PF_Param_NO_DATA, "Control"},
    };
    // Row 0 of the table only keeps the rows aligned with parameter indices; the loop starts at 1
    // and does not compare it.
    for (PF_ParamIndex i = 1; i < 13; ++i) {
        EXPECT_EQ(fx.params().at(i).type(), expected[i].type) << "index " << i;
        EXPECT_EQ(fx.params().at(i).name(), expected[i].name) << "index " << i;
        EXPECT_EQ(fx.params().at(i).id(), i) << "index " << i;
    }
    // A check box carries its visible text in the label, so index 5 has an empty name above and
    // "Switch" here.
    EXPECT_EQ(fx.params().at(5).checkboxLabel(), "Switch");
    EXPECT_EQ(fx.params().at(9).popupItems(), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_TRUE(fx.params().at(12).hidden());
    EXPECT_FALSE(fx.params().at(11).hidden());
}

class AddParamRefused : public ::testing::TestWithParam<int> {};

TEST_P(AddParamRefused, EndsParameterSetupWithTheHostsError)
{
    Effect fx{Testing::frameworkProbe()};
    const int k = GetParam();
    // Differs from 516 for every k, so a plug-in that swapped the host's error for its general
    // failure code would be caught.
    const PF_Err refusal = 1000 + k;
    EXPECT_COMMAND(fx.globalSetup(), PF_Err_NONE);
    fx.injection().failAddParamAt(k, refusal);
    const CommandRecord setup = fx.paramsSetup();
    EXPECT_EQ(setup.returnCode, refusal) << Host::describe(setup);
    EXPECT_TRUE(setup.balanced()) << Host::describe(setup);
    // The refused call is counted too and none may follow it: for k = 6 there are 6 calls, not 12.
    EXPECT_EQ(setup.countCalls("add_param"), static_cast<std::size_t>(k));
}

// The first, a middle and the last of the 12 calls.
INSTANTIATE_TEST_SUITE_P(AtCall, AddParamRefused, ::testing::Values(1, 6, 12));

// Whatever is raised inside a command, the host only sees 516, and the
// plug-in answers the next command normally.
TEST_F(FrameworkPlugin, AnyFailureRaisedDuringACommandEndsItWith516)
{
    EXPECT_COMMAND(fx.globalSetup(), PF_Err_NONE);
    EXPECT_COMMAND(fx.paramsSetup(), PF_Err_NONE);
    // The index of the changed parameter selects what the probe raises; set-up is not repeated
    // between the cases.
    struct Case {
        PF_ParamIndex index;
        const char *raised;
    } cases[] = {{1, "std::bad_alloc"}, {2, "an integer"}, {3, "the GL fault"}, {4, "std::system_error"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raised);
        EXPECT_COMMAND(fx.userChangedParam(c.index), PF_Err_BAD_CALLBACK_PARAM);
    }
    EXPECT_COMMAND(fx.userChangedParam(5), PF_Err_NONE);
}

} // namespace
} // namespace Orvyn
