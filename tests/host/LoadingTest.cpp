// Finding plug-ins by their PiPL, and refusing what is not one.
#include "ProbeSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace Orvyn::Host {
namespace {

using ::testing::HasSubstr;

TEST(Loading, ScanFindsTheProbesWithTheirPiPL)
{
    const PluginCatalog catalog = PluginCatalog::scan(QX_TEST_PLUGIN_DIR);
    const auto probe = catalog.find("QX Probe");
    // Fatal, because the next line goes through the pointer.
    ASSERT_NE(probe, nullptr);
    const PiPLInfo &pipl = probe->pipl();
    EXPECT_EQ(pipl.kind, "eFKT");
    EXPECT_EQ(pipl.name, "QX Probe");
    EXPECT_EQ(pipl.category, "QX");
    EXPECT_EQ(pipl.matchName, "QX_Probe");
    EXPECT_EQ(pipl.entryPoint, "EntryPointFunc");
    // The major version starts at bit 19 and the minor at bit 15. So 0x90001 is 0x80000 for major
    // 1, 0x10000 for minor 2, and a 1 in the lowest bits.
    EXPECT_EQ(pipl.version, 0x90001u);
    EXPECT_EQ(pipl.versionMajor(), 1u);
    EXPECT_EQ(pipl.versionMinor(), 2u);
    EXPECT_EQ(pipl.specVersion[0], 13);
    EXPECT_EQ(pipl.specVersion[1], 14);
    EXPECT_EQ(pipl.outFlags, PF_OutFlag_DEEP_COLOR_AWARE);
    EXPECT_EQ(pipl.outFlags2, PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG);
    EXPECT_EQ(pipl.reservedInfo, 8u);
    ASSERT_NE(catalog.find("QX Probe Lite"), nullptr);
    // The second probe has the same major version but no minor bits, so the two records can't be
    // mistaken for each other.
    EXPECT_EQ(catalog.find("QX Probe Lite")->pipl().version, 0x80001u);
}

TEST(Loading, FindsByDisplayNameOrMatchNameOnly)
{
    const PluginCatalog catalog = PluginCatalog::scan(QX_TEST_PLUGIN_DIR);
    // Both names must lead to the same library object, not just to equal records.
    EXPECT_EQ(catalog.find("QX Probe"), catalog.find("QX_Probe"));
    // The comparison is case-sensitive, and the file name is not a key.
    EXPECT_EQ(catalog.find("qx probe"), nullptr);
    EXPECT_EQ(catalog.find("qx_host_probe.so"), nullptr);
    try {
        catalog.require("QX Nothing");
        // Reached when require() returns instead of throwing. FAIL ends the test by returning, so
        // the handler below does not see it.
        FAIL() << "an unknown name was found";
    } catch (const HostError &error) {
        EXPECT_THAT(error.what(), HasSubstr("no plug-in named \"QX Nothing\""));
        EXPECT_THAT(error.what(), HasSubstr(QX_TEST_PLUGIN_DIR));
    }
}

TEST(Loading, EachLibraryIsLoadedOncePerProcess)
{
    const auto first = Testing::probeLibrary();
    // The extra "." spells the same file differently, so this checks that libraries are told apart
    // by file and not by the text of the path.
    const auto again = loadPluginLibrary(std::filesystem::path(QX_TEST_PLUGIN_DIR) / "." / "qx_host_probe.so");
    const PluginCatalog catalog = PluginCatalog::scan(QX_TEST_PLUGIN_DIR);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, catalog.find("QX_Probe"));
}

TEST(Loading, MissingDirectoryIsAClearError)
{
    try {
        PluginCatalog::scan("/nonexistent/qx-plugins");
        FAIL() << "a missing directory was scanned";
    } catch (const HostError &error) {
        EXPECT_THAT(error.what(), HasSubstr("/nonexistent/qx-plugins"));
        EXPECT_THAT(error.what(), HasSubstr("does not exist"));
    }
    // A path to a file is refused as well, since a scan needs a directory.
    const std::string file = std::string(QX_BAD_PLUGIN_DIR) + "/README.txt";
    EXPECT_THROW(PluginCatalog::scan(file), HostError);
}

// A library the scan must refuse. The reason is matched as a substring, so the rest of the message
// may change without breaking the case.
struct RefusedCase {
    const char *file;
    const char *reason; // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase. Without it a failure would print the raw bytes of the two pointers.
void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.file;
}

class RefusedLibrary : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLibrary, IsListedAsAProblemWithItsReason)
{
    const RefusedCase &refused = GetParam();
    // A bad library does not make the scan throw. It goes into problems() and the scan carries on
    // with the next one.
    const PluginCatalog catalog = PluginCatalog::scan(QX_BAD_PLUGIN_DIR);
    const auto path = std::filesystem::path(QX_BAD_PLUGIN_DIR) / refused.file;
    const auto problem = std::find_if(catalog.problems().begin(), catalog.problems().end(),
                                      [&](const LoadProblem &p) { return p.path == path; });
    // Fatal, because the checks below dereference the iterator.
    ASSERT_NE(problem, catalog.problems().end()) << refused.file << " was not reported";
    EXPECT_THAT(problem->message, HasSubstr(refused.reason));
    EXPECT_THAT(problem->message, HasSubstr(refused.file));

    // Loading it directly gives the same reason as an exception.
    try {
        loadPluginLibrary(path);
        FAIL() << refused.file << " was loaded";
    } catch (const HostError &error) {
        EXPECT_THAT(error.what(), HasSubstr(refused.reason));
    }
}

// The test after this one expects exactly as many problems as there are cases here, so a new bad
// library needs a new case and a higher count there.
INSTANTIATE_TEST_SUITE_P(
    Loading, RefusedLibrary,
    ::testing::Values(RefusedCase{"qx_bad_no_pipl.so", "no PiPL record"},
                      RefusedCase{"qx_bad_pipl_size.so", "record size 12"},
                      RefusedCase{"qx_bad_pipl_kind.so", "kind \"eFKX\" is not \"eFKT\""},
                      RefusedCase{"qx_bad_pipl_entry.so", "entry point \"main\""},
                      RefusedCase{"qx_bad_no_entry.so", "no entry point"},
                      // dlerror() names the symbol nothing provides.
                      RefusedCase{"qx_bad_unresolved.so", "qx_symbol_nothing_provides"},
                      RefusedCase{"not_a_library.so", "cannot load"}),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the
        // first dot: "qx_bad_no_pipl.so" becomes "qx_bad_no_pipl". Two files that differ only
        // after the dot would clash.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name;
    });

TEST(Loading, OnlyPluginFilesAreCandidatesAndNothingLoadsFromABadDirectory)
{
    const PluginCatalog catalog = PluginCatalog::scan(QX_BAD_PLUGIN_DIR);
    EXPECT_TRUE(catalog.plugins().empty());
    // One problem for each RefusedCase above. Other files in the directory must be passed over
    // silently, not reported.
    EXPECT_EQ(catalog.problems().size(), 7u);
    for (const auto &problem : catalog.problems())
        EXPECT_EQ(problem.path.extension(), ".so") << problem.message;
}

TEST(Loading, ASecondLibraryWithTheSameMatchNameIsAProblem)
{
    const auto directory = std::filesystem::path(::testing::TempDir()) / "qx-duplicate-plugins";
    // Clears what an earlier run may have left: a failed ASSERT below returns before the removal
    // at the end.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const auto probe = std::filesystem::path(QX_TEST_PLUGIN_DIR) / "qx_host_probe.so";
    // Two copies are two different files, so loading each library once does not merge them; they
    // clash by the match name they share.
    std::filesystem::copy_file(probe, directory / "a_probe.so");
    std::filesystem::copy_file(probe, directory / "b_probe.so");

    const PluginCatalog catalog = PluginCatalog::scan(directory);
    ASSERT_EQ(catalog.plugins().size(), 1u);
    // The order in which a directory lists its files is unspecified, so this result needs the scan
    // to visit them in a fixed order, with a_probe.so first.
    EXPECT_EQ(catalog.plugins()[0]->path().filename(), "a_probe.so");
    ASSERT_EQ(catalog.problems().size(), 1u);
    EXPECT_THAT(catalog.problems()[0].message, HasSubstr("match name \"QX_Probe\" is already used"));
    std::filesystem::remove_all(directory);
}

TEST(Loading, PiPLProblemsAreFoundInTheRecordItself)
{
    // A complete record to start from. Each case below copies it and breaks one field, so the
    // message can come from that field alone.
    PF_PiPL record{};
    record.record_size = sizeof record;
    std::strcpy(record.kind, "eFKT");
    std::strcpy(record.name, "QX Test");
    std::strcpy(record.match_name, "QX_Test");
    std::strcpy(record.entry_point, "EntryPointFunc");
    EXPECT_EQ(piplProblem(record), "");

    PF_PiPL unterminated = record;
    // Fills the field to its last byte, so no terminator is left. The check must stop at the
    // field's size and not read on into the next one.
    std::memset(unterminated.name, 'N', sizeof unterminated.name);
    EXPECT_THAT(piplProblem(unterminated), HasSubstr("not terminated"));

    PF_PiPL unnamed = record;
    unnamed.name[0] = '\0';
    EXPECT_THAT(piplProblem(unnamed), HasSubstr("empty name"));

    PF_PiPL noMatch = record;
    noMatch.match_name[0] = '\0';
    EXPECT_THAT(piplProblem(noMatch), HasSubstr("empty match name"));
}

} // namespace
} // namespace Orvyn::Host
