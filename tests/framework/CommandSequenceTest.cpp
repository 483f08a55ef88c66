// The shared command sequence for every row of the identity table: the about
// text each plug-in answers, and the commands outside its row, which must
// return at once without touching the host.
#include "framework/plugin/EffectPluginBase.hpp"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace Orvyn {
namespace {

// A broker serving only the ANSI suite, counting what it hands out.
struct AnsiOnlyHost {
    // The host calls these suite functions as plain function pointers with no object behind them,
    // so the counts are static. They outlive a test, and the fixture's constructor sets them back
    // to 0.
    static inline int acquired = 0;
    static inline int released = 0;

    static int hostSprintf(A_char *buffer, const A_char *format, ...)
    {
        va_list args;
        va_start(args, format);
        // The bound leaves room for PF_MAX_EFFECT_MSG_LEN characters and the terminator. A longer
        // text is cut there, while the returned n is still its full length.
        const int n = std::vsnprintf(buffer, PF_MAX_EFFECT_MSG_LEN + 1, format, args);
        va_end(args);
        return n;
    }
    static inline const PF_ANSICallbacksSuite1 ansi{hostSprintf, nullptr};

    static A_Err acquire(const A_char *name, A_long version, const void **suite)
    {
        // Name and version must both match. A refused request leaves *suite and the count alone,
        // so `acquired` counts successful requests only.
        if (std::strcmp(name, kPFANSISuite) != 0 || version != kPFANSISuiteVersion1)
            return A_Err_MISSING_SUITE;
        ++acquired;
        *suite = &ansi;
        return PF_Err_NONE;
    }
    static A_Err release(const A_char *, A_long)
    {
        ++released;
        return PF_Err_NONE;
    }
    static inline const PF_PicaBasicSuite broker{acquire, release};
};

// The sequence with a row of the table and no effect behind it.
class RowPlugin final : public EffectPluginBase {
public:
    using EffectPluginBase::EffectPluginBase;
    // Goes up only when the base class passes a command on to effectCommand; set-up and about
    // commands it handles itself leave it at 0.
    int effectCommands = 0;

private:
    PF_Err setupParameters(const CommandContext &) override { return PF_Err_NONE; }
    void beforeGlobalSetup(const CommandContext &) override {}
    PF_Err effectCommand(const CommandContext &) override
    {
        ++effectCommands;
        return PF_Err_NONE;
    }
    void deleteRenderer() noexcept override {}
};

class CommandSequence : public ::testing::TestWithParam<std::size_t> {
protected:
    CommandSequence()
    {
        AnsiOnlyHost::acquired = AnsiOnlyHost::released = 0;
        in.pica_basicP = &AnsiOnlyHost::broker;
        // A non-zero pattern in every byte lets a later memcmp notice a field that was merely set
        // to zero.
        std::memset(&out, 0x5A, sizeof out);
    }

    PF_Err send(PF_Cmd cmd) { return plugin.entryPoint({cmd, &in, &out, nullptr, nullptr, nullptr}); }

    // Must stay above `plugin`: members are initialised in declaration order, and the plug-in is
    // built from this reference.
    const PluginIdentity &identity = kPluginIdentities[GetParam()];
    RowPlugin plugin{identity};
    PF_InData in{};
    PF_OutData out{};
};

TEST_P(CommandSequence, AboutNamesTheEffectWithItsMajorAndMinorVersion)
{
    ASSERT_EQ(send(PF_Cmd_ABOUT), PF_Err_NONE);
    // The expected minor number is chosen by hand, not through the version macros. For 0x88001 and
    // the name "QX Glow" the message must be "QX Glow v1.1\rQX Glow".
    const std::string minor = identity.versionWord == 0x88001   ? "1"
                              : identity.versionWord == 0x90001 ? "2"
                                                                : "0";
    const std::string name = identity.aboutName;
    EXPECT_EQ(std::string(out.return_msg), name + " v1." + minor + "\r" + name);
    EXPECT_EQ(AnsiOnlyHost::acquired, 1);
    EXPECT_EQ(AnsiOnlyHost::released, 1);
}

TEST_P(CommandSequence, CommandsOutsideTheRowReturnAtOnce)
{
    const PF_OutData before = out;
    // The range starts below the first command and ends well past the highest one in a row, so
    // numbers that name no command of the row are sent too.
    for (PF_Cmd cmd = -1; cmd <= 40; ++cmd) {
        if (identity.commands.contains(cmd))
            continue;
        EXPECT_EQ(send(cmd), PF_Err_NONE) << "command " << cmd;
    }
    EXPECT_EQ(plugin.effectCommands, 0);
    EXPECT_EQ(AnsiOnlyHost::acquired, 0);
    EXPECT_EQ(std::memcmp(&before, &out, sizeof out), 0);
}

TEST_P(CommandSequence, TheRowsOtherCommandsReachTheEffect)
{
    // The expected count follows the row: one with only PF_Cmd_RENDER from this list gives 1, one
    // with both smart commands and no plain render gives 2.
    int expected = 0;
    for (PF_Cmd cmd : {PF_Cmd_RENDER, PF_Cmd_USER_CHANGED_PARAM, PF_Cmd_UPDATE_PARAMS_UI,
                       PF_Cmd_EVENT, PF_Cmd_SMART_PRE_RENDER, PF_Cmd_SMART_RENDER}) {
        if (!identity.commands.contains(cmd))
            continue;
        ++expected;
        EXPECT_EQ(send(cmd), PF_Err_NONE) << "command " << cmd;
    }
    EXPECT_EQ(plugin.effectCommands, expected);
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, CommandSequence, ::testing::Range<std::size_t>(0, kPluginCount),
                         [](const auto &info) {
                             std::string name = kPluginIdentities[info.param].matchName;
                             // GoogleTest builds test names from letters and digits, so
                             // QX_Fast_Blur becomes QXFastBlur. The results must stay distinct, as
                             // duplicate names are refused.
                             std::erase(name, '_');
                             return name;
                         });

} // namespace
} // namespace Orvyn
