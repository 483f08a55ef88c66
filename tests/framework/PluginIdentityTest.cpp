// The identity of all twenty-six plug-ins, written out again by hand from
// the product's published list and compared with the table the plug-ins are
// built from, so a slip in either shows.
#include "framework/plugin/PluginIdentity.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Orvyn {
namespace {

// One expected row, looked up in the real table by `id`. The major spec version has no column
// because the tests expect 13 for every row.
struct ExpectedRow {
    PluginId id;
    const char *name;
    const char *matchName;
    const char *aboutName;
    int specMinor;
    A_u_long versionWord;
    A_long outFlags;
    A_long outFlags2;
    std::vector<PF_Cmd> commands;
};

// Command sets are plain numbers, so the comparison does not lean on the names of the PF_Cmd
// constants. The UI and event sets extend this one by 13 and 14, and then by 15.
const std::vector<PF_Cmd> kPlain{0, 1, 3, 4, 11};
const std::vector<PF_Cmd> kWithUI{0, 1, 3, 4, 11, 13, 14};
const std::vector<PF_Cmd> kWithEvents{0, 1, 3, 4, 11, 13, 14, 15};
// The smart set has 23 and 24 in place of 11, so it is not an extension of the plain set.
const std::vector<PF_Cmd> kSmart{0, 1, 3, 4, 23, 24};

// Rows must stand in PluginId order, which a test below checks by index. The about name has its
// own column because it is not always the display name: the row for "QX Tile Mosaic" answers "Tile
// Mosaic". Only the first and last rows have spec minor 15. A new plug-in needs a row here as well
// as in the framework's table.
const ExpectedRow kExpected[] = {
    {PluginId::ShapeTrail, "QX Shape Trail", "QX_Shape_Trail", "QX Shape Trail", 15, 0x80001, 0, 0, kWithUI},
    {PluginId::Bevel3D, "QX 3D Bevel", "QX_3D_Bevel", "QX 3D Bevel", 14, 0x80001, 0x8000, 0x8, kWithEvents},
    {PluginId::Neon, "QX Neon", "QX_Neon", "QX Neon", 14, 0x80001, 0x8000, 0x8, kWithEvents},
    {PluginId::SimpleBox, "QX Simple Box", "QX_Simple_Box", "QX Simple Box", 14, 0x80001, 0, 0x2, kPlain},
    {PluginId::PatternGrid, "QX Pattern Grid", "QX_Pattern_Grid", "QX Pattern Grid", 14, 0x80001, 0, 0, kWithUI},
    {PluginId::SimpleCylinder, "QX Simple Cylinder", "QX_Simple_Cylinder", "QX Simple Cylinder", 14, 0x90001, 0, 0x2, kPlain},
    {PluginId::Fill, "QX Fill", "QX_Fill", "QX Fill", 14, 0x80001, 0, 0x8, kWithUI},
    {PluginId::Glow, "QX Glow", "QX_Glow", "QX Glow", 14, 0x88001, 0, 0x8, kPlain},
    {PluginId::FrameFit, "QX Frame Fit", "QX_Frame_Fit", "QX Frame Fit", 14, 0x88001, 0, 0, kPlain},
    {PluginId::TransitionPack, "QX Transition Pack", "QX_Transition_Pack", "QX Transition Pack", 14, 0x88001, 0, 0, kPlain},
    {PluginId::FastBlur, "QX Fast Blur", "QX_Fast_Blur", "QX Fast Blur", 14, 0x88001, 0, 0x8, kPlain},
    {PluginId::DisplacementMap, "QX Displacement Map", "QX_Displacement_Map", "QX Displacement Map", 14, 0x80001, 0, 0, kPlain},
    {PluginId::Slicer, "QX Slicer", "QX_Slicer", "QX Slicer", 14, 0x88001, 0, 0x8, kPlain},
    {PluginId::ChannelShift, "QX Channel Shift", "QX_Channel_Shift", "Channel Shift", 14, 0x80001, 0, 0, kPlain},
    {PluginId::LinearWipe, "QX Linear Wipe", "QX_Linear_Wipe", "QX Linear Wipe", 14, 0x80001, 0, 0x8, kPlain},
    {PluginId::SkinRetouch, "QX Skin Retouch", "QX_Skin_Retouch", "Skin Retouch", 14, 0x80001, 0, 0x400, kSmart},
    {PluginId::HalfTone, "QX Half Tone", "QX_Half_Tone", "QX Half Tone", 14, 0x80001, 0, 0, kPlain},
    {PluginId::ChromaKey, "QX Chroma Key", "QX_Chroma_Key", "QX Chroma Key", 14, 0x80001, 0, 0, kPlain},
    {PluginId::EngraveLines, "QX Engrave Lines", "QX_Engrave_Lines", "QX Engrave Lines", 14, 0x80001, 0, 0, kPlain},
    {PluginId::SignalGlitch, "QX Signal Glitch", "QX_Signal_Glitch", "Signal Glitch", 14, 0x80001, 0x2008002, 0x1400, kSmart},
    {PluginId::LookUpImage, "QX Look Up Image", "QX_Look_Up_Image", "QX Look Up Image", 14, 0x80001, 0, 0, kPlain},
    {PluginId::Brickwork, "QX Brickwork", "QX_Brickwork", "QX Brickwork", 14, 0x80001, 0, 0, kPlain},
    {PluginId::Contrast, "QX Contrast", "QX_Contrast", "QX Contrast", 14, 0x80001, 0, 0x400, kSmart},
    {PluginId::HueAndSaturation, "QX Hue And Saturation", "QX_Hue_And_Saturation", "QX Hue And Saturation", 14, 0x80001, 0, 0x400, kSmart},
    {PluginId::Gamma, "QX Gamma", "QX_Gamma", "QX Gamma", 14, 0x80001, 0, 0x400, kSmart},
    {PluginId::TileMosaic, "QX Tile Mosaic", "QX_Tile_Mosaic", "Tile Mosaic", 15, 0x80001, 0x2008002, 0, kPlain},
};

class PluginIdentityRow : public ::testing::TestWithParam<ExpectedRow> {};

TEST_P(PluginIdentityRow, MatchesThePublishedValues)
{
    const ExpectedRow &expected = GetParam();
    const PluginIdentity &id = identityOf(expected.id);
    EXPECT_STREQ(id.displayName, expected.name);
    EXPECT_STREQ(id.matchName, expected.matchName);
    EXPECT_STREQ(id.aboutName, expected.aboutName);
    EXPECT_EQ(id.specMajor, 13);
    EXPECT_EQ(id.specMinor, expected.specMinor);
    EXPECT_EQ(id.versionWord, expected.versionWord);
    EXPECT_EQ(id.outFlags, expected.outFlags);
    EXPECT_EQ(id.outFlags2, expected.outFlags2);
    // Each number from 0 to 63 is compared both ways, so an extra command in the table fails just
    // as a missing one does. For a plain row, 11 must be contained and 13 must not.
    for (PF_Cmd cmd = 0; cmd < 64; ++cmd) {
        const bool listed = std::find(expected.commands.begin(), expected.commands.end(), cmd) !=
                            expected.commands.end();
        EXPECT_EQ(id.commands.contains(cmd), listed) << "command " << cmd;
    }
}

// The record is built from the real table and compared with the expected row, so each value must
// survive both steps. Kind, category, entry point, record version and the last field are the same
// for every plug-in and are written as constants.
TEST_P(PluginIdentityRow, PiPLRecordCarriesTheRow)
{
    const ExpectedRow &expected = GetParam();
    const PF_PiPL pipl = makePiPL(identityOf(expected.id));
    EXPECT_EQ(pipl.record_size, sizeof(PF_PiPL));
    EXPECT_STREQ(pipl.kind, "eFKT");
    EXPECT_STREQ(pipl.name, expected.name);
    EXPECT_STREQ(pipl.category, "QX");
    EXPECT_STREQ(pipl.match_name, expected.matchName);
    EXPECT_STREQ(pipl.entry_point, "EntryPointFunc");
    EXPECT_EQ(pipl.pipl_version[0], 2);
    EXPECT_EQ(pipl.pipl_version[1], 0);
    EXPECT_EQ(pipl.spec_version[0], 13);
    // The spec version is a pair, major first: the first row must give 13 and 15.
    EXPECT_EQ(pipl.spec_version[1], expected.specMinor);
    EXPECT_EQ(pipl.version, expected.versionWord);
    EXPECT_EQ(pipl.info_flags, 0u);
    EXPECT_EQ(pipl.out_flags, expected.outFlags);
    EXPECT_EQ(pipl.out_flags2, expected.outFlags2);
    EXPECT_EQ(pipl.reserved_info, 8u);
}

// Turns the match name into the test's name suffix: QX_3D_Bevel becomes QX3DBevel. Since the
// suffix comes from the match name, changing that column also changes the name a test filter must
// use.
std::string rowName(const ::testing::TestParamInfo<ExpectedRow> &info)
{
    std::string name = info.param.matchName;
    std::erase(name, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, PluginIdentityRow, ::testing::ValuesIn(kExpected), rowName);

TEST(PluginIdentity, TableHasEveryPluginOnceInIdOrder)
{
    // Asserted rather than expected, because the loop below indexes kExpected up to kPluginCount
    // and would run past its end if the table had grown alone.
    ASSERT_EQ(std::size(kExpected), kPluginCount);
    // With equal sizes, an id equal to its index in every row rules out gaps, repeats and a wrong
    // order at once.
    for (std::size_t i = 0; i < kPluginCount; ++i)
        EXPECT_EQ(static_cast<std::size_t>(kExpected[i].id), i);
}

// The major number starts at bit 19, the minor at bit 15, and the build is in the lowest bits. So
// 0x88001 is 0x80000 (major 1) + 0x8000 (minor 1) + 1 (build 1), and 0x90001 has 2 * 0x8000 for
// minor 2.
TEST(PluginIdentity, VersionWordFields)
{
    struct Case {
        A_u_long word;
        A_u_long major, minor;
    } cases[] = {{0x80001, 1, 0}, {0x88001, 1, 1}, {0x90001, 1, 2}};
    for (const Case &c : cases) {
        EXPECT_EQ(PF_VERSION_MAJOR(c.word), c.major);
        EXPECT_EQ(PF_VERSION_MINOR(c.word), c.minor);
        EXPECT_EQ(PF_VERSION_FIX(c.word), 0u);
        EXPECT_EQ(PF_VERSION_STAGE(c.word), 0u);
        EXPECT_EQ(PF_VERSION_BUILD(c.word), 1u);
        // The way back: packing the fields again must give the same word, so the macros that split
        // and the one that joins cannot drift apart.
        EXPECT_EQ(PF_VERSION_WORD(c.major, c.minor, 0, 0, 1), c.word);
    }
}

} // namespace
} // namespace Orvyn
