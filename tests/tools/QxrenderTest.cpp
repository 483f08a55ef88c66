// qxrender as a person runs it: every subcommand, and every way to get it
// wrong, checked by exit status and output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ToolProcess.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Orvyn::ToolTests::run;
using Orvyn::ToolTests::ToolRun;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Each test starts the tool through run with a list of arguments and reads back a ToolRun: the
// exit status and the text of both output streams. Commands that should succeed have a test each,
// while those that should fail are rows of a Failure table run by one parameterised test. Status 0
// means success, 1 a well-formed command that could not be carried out, and 2 a command line that
// could not be understood. The tests share only this constant, so they may run in any order.
const std::string kPlugins = "--plugins=" QX_TEST_PLUGIN_DIR;

TEST(Qxrender, ListShowsEveryPluginWithItsPiPL)
{
    // The folder is a separate argument here, while kPlugins joins it with "="; both spellings
    // have to work.
    const ToolRun list = run({"list", "--plugins", QX_TEST_PLUGIN_DIR});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_THAT(list.out, StartsWith("NAME"));
    // The leading newline ties the match to the start of a row, and " +" accepts whatever padding
    // the columns get.
    EXPECT_THAT(list.out, ContainsRegex("\nQX Probe +QX +QX_Probe +1\\.2 +QX Probe v1\\.2 / QX Probe\n"));
    EXPECT_THAT(list.out, ContainsRegex("\nQX Probe Lite +QX +QX_Probe_Lite +1\\.0 +QX Probe Lite v1\\.0 / QX Probe Lite\n"));
}

TEST(Qxrender, AboutPrintsThePluginsTextByEitherName)
{
    for (const char *name : {"QX Probe", "QX_Probe"}) {
        const ToolRun about = run({"about", name, kPlugins});
        EXPECT_EQ(about.status, 0) << about.err;
        // The whole text is compared, so a stray line on standard output fails the test.
        EXPECT_EQ(about.out, "QX Probe v1.2\nQX Probe\n") << name;
        EXPECT_THAT(about.err, IsEmpty());
    }
    // Here the option comes before the command, which must be accepted as well.
    EXPECT_EQ(run({kPlugins, "about", "QX Probe Lite"}).out, "QX Probe Lite v1.0\nQX Probe Lite\n");
}

// A plug-in built on the framework prints a banner for each GL context it
// makes. The tool keeps it off its own output, and shows it on standard
// error only with --verbose or when the command fails.
TEST(Qxrender, PluginDiagnosticsShowOnlyWhenVerboseOrOnFailure)
{
    const ToolRun quiet = run({"params", "QX_Framework_Probe", kPlugins});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_THAT(quiet.out, StartsWith("index"));
    EXPECT_THAT(quiet.out, Not(HasSubstr("OpenGL")));
    EXPECT_THAT(quiet.err, IsEmpty());

    const ToolRun verbose = run({"params", "--verbose", "QX_Framework_Probe", kPlugins});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_THAT(verbose.out, Not(HasSubstr("OpenGL")));
    EXPECT_THAT(verbose.err, HasSubstr("OpenGL Version:  "));

    // The set-up printed its banner, then the value is refused: the banner
    // comes with the error, before it.
    const ToolRun failed = run({"render", "QX_Framework_Probe", "-i", QX_SAMPLE_IMAGE, "-o",
                                testing::TempDir() + "/qx-unwritten.png", "--set", "Whole Number=1000", kPlugins});
    // The status is 1, not 2, because the arguments are well formed and only the plug-in's own
    // range rules out 1000.
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.err, HasSubstr("OpenGL Version:  "));
    EXPECT_THAT(failed.err, HasSubstr("out of range"));
    // find gives npos, the largest value, for missing text, so this order means something only
    // together with the two substring checks above.
    EXPECT_LT(failed.err.find("OpenGL Version:  "), failed.err.find("out of range"));
}

TEST(Qxrender, ParamsPrintsTheTableTheHostReceived)
{
    const ToolRun params = run({"params", "QX_Probe", kPlugins});
    ASSERT_EQ(params.status, 0) << params.err;
    // Each entry is a regular expression, hence the escaped dots and bars. The first two columns
    // agree up to row 11, then part: row 12 shows 11 again and row 13 shows 12. The default of 150
    // for "Amount" lies outside its valid -100..100 and is expected as it stands, not clamped.
    const std::vector<std::string> expected = {
        "0 +0 +layer +\"Input\" +default this layer\n",
        "1 +1 +slider +\"Amount\" +valid -100\\.\\.100, slider 0\\.\\.50, default 150\n",
        "2 +2 +fixed slider +\"Radius\" +valid 0\\.\\.100, slider 0\\.\\.50, default 12\\.75, precision 2, "
        "percent\n",
        "3 +3 +float slider +\"Gain\" +valid 0\\.\\.4, slider 0\\.\\.2, default 0\\.5, precision 1, percent, "
        "curve tolerance 0\\.05\n",
        "4 +4 +angle +\"Angle\" +default -90\\.5 degrees\n",
        "5 +5 +check box +\"\" +default on, label \"Enable glow\"\n",
        "6 +6 +colour +\"Tint\" +default #FF8000 alpha 255\n",
        "7 +7 +point +\"Centre\" +default 50%, 25% of the layer\n",
        "8 +8 +pop-up +\"Mode\" +default \"Two\", 3 choices: One \\| Two \\| Three\n",
        "9 +9 +layer +\"Matte\" +default none\n",
        "10 +10 +group start +\"Advanced\"\n",
        "11 +11 +no data +\"Logo\" +flags 0x46, UI flags 0x2 \\(control\\), UI 200 x 50\n",
        "12 +11 +slider +\"Secret\" +valid 0\\.\\.10, slider 0\\.\\.10, default 3; UI flags 0x200 \\(invisible\\)\n",
        "13 +12 +group end +\"\"\n",
    };
    // The newline in front keeps row 1 from matching inside row 11, and means row 0 must follow a
    // heading line. Rows are looked for one by one, so an extra row would go unnoticed.
    for (const auto &line : expected)
        EXPECT_THAT(params.out, ContainsRegex("\n" + line)) << params.out;
    // The plug-in with no parameters has the input layer alone.
    const ToolRun lite = run({"params", "QX Probe Lite", kPlugins});
    EXPECT_EQ(lite.status, 0);
    // Two newlines are the heading and row 0.
    EXPECT_EQ(std::count(lite.out.begin(), lite.out.end(), '\n'), 2);
}

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct Failure {
    const char *name;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> messages; // each on stderr
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Failure;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Failure &failure, std::ostream *out)
{
    *out << failure.name;
}

class QxrenderFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(QxrenderFailure, ExitsWithAMessageAndNoCrash)
{
    const Failure &failure = GetParam();
    const ToolRun result = run(failure.args);
    EXPECT_EQ(result.status, failure.status) << result.err;
    for (const auto &message : failure.messages)
        EXPECT_THAT(result.err, HasSubstr(message));
    // Misuse must show the general usage besides its own message: "about" without a name prints
    // both its own usage line and this one.
    if (failure.status == 2) {
        EXPECT_THAT(result.err, HasSubstr("usage: qxrender [--plugins DIR] COMMAND"));
    }
}

// Names are case-sensitive, so "qx probe" finds nothing. The broken-library case expects several
// complaints from one run, so loading must go on past the first bad file.
INSTANTIATE_TEST_SUITE_P(
    Tools, QxrenderFailure,
    ::testing::Values(
        Failure{"UnknownName", {"about", "QX Nothing", kPlugins}, 1, {"no plug-in named \"QX Nothing\""}},
        Failure{"UnknownNameForParams", {"params", "qx probe", kPlugins}, 1, {"no plug-in named \"qx probe\""}},
        Failure{"MissingDirectory",
                {"list", "--plugins", "/nonexistent/qx"},
                1,
                {"plug-in directory /nonexistent/qx does not exist"}},
        Failure{"MissingDirectoryForAbout", {"about", "QX Probe", "--plugins=/nonexistent/qx"}, 1, {"does not exist"}},
        Failure{"BrokenLibraries",
                {"list", "--plugins", QX_BAD_PLUGIN_DIR},
                1,
                {"not_a_library.so: cannot load", "qx_bad_no_pipl.so: no PiPL record",
                 "qx_bad_pipl_kind.so: malformed PiPL", "undefined symbol: qx_symbol_nothing_provides",
                 "no plug-ins in"}},
        Failure{"NameAmongBrokenLibraries",
                {"about", "QX Bad", "--plugins", QX_BAD_PLUGIN_DIR},
                1,
                {"qx_bad_no_entry.so: no entry point", "no plug-in named \"QX Bad\""}},
        Failure{"NoCommand", {}, 2, {"no command given"}},
        Failure{"UnknownCommand", {"frobnicate"}, 2, {"unknown command \"frobnicate\""}},
        Failure{"NameMissing", {"about", kPlugins}, 2, {"usage: qxrender about NAME"}},
        Failure{"TooManyArguments", {"params", "QX Probe", "extra", kPlugins}, 2, {"usage: qxrender params NAME"}},
        Failure{"ArgumentToList", {"list", "QX Probe", kPlugins}, 2, {"usage: qxrender list"}},
        Failure{"UnknownOption", {"list", "--bogus"}, 2, {"unknown option --bogus"}},
        Failure{"PluginsWithoutDirectory", {"list", "--plugins"}, 2, {"--plugins needs a directory"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Help that was asked for goes to standard output with status 0, while the same usage after a
// mistake goes to standard error with status 2.
TEST(Qxrender, HelpPrintsTheUsage)
{
    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("usage: qxrender [--plugins DIR] COMMAND"));
    EXPECT_THAT(help.out, HasSubstr("params NAME"));
}

TEST(Qxrender, TheDefaultFolderIsPluginsBesideTheExecutablesFolder)
{
    // A copy of the tool in <tmp>/bin finds plug-ins in <tmp>/plugins.
    const auto root = std::filesystem::path(::testing::TempDir()) / ("qxrender-layout-" + std::to_string(getpid()));
    // The process id keeps simultaneous runs apart. Anything left under a reused id must go first,
    // since copy_file fails when its target exists.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin");
    const auto tool = root / "bin" / "qxrender";
    std::filesystem::copy_file(QXRENDER_PATH, tool);
    // The add option keeps the copied permission bits; the default would replace them all with
    // owner-execute.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);

    // This run must come before the plug-in folder is created, as it checks the path named when
    // the folder is absent.
    const ToolRun missing = run({"list"}, tool.string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr((root / "plugins").string() + " does not exist"));

    std::filesystem::create_directories(root / "plugins");
    // Only the Lite library is copied, so a listing taken from any other folder would show up
    // below.
    std::filesystem::copy_file(std::filesystem::path(QX_TEST_PLUGIN_DIR) / "qx_host_probe_lite.so",
                               root / "plugins" / "qx_host_probe_lite.so");
    const ToolRun list = run({"list"}, tool.string());
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_THAT(list.out, ContainsRegex("\nQX Probe Lite +QX +QX_Probe_Lite +1\\.0 +QX Probe Lite v1\\.0 / QX Probe Lite\n"));
    // The space at the end matters: "QX_Probe" alone would also match the QX_Probe_Lite row.
    EXPECT_THAT(list.out, Not(HasSubstr("QX_Probe ")));
    // The checks above are all EXPECT, so a failed one still reaches this clean-up.
    std::filesystem::remove_all(root);
}

} // namespace
