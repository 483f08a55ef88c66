// QX Tile Mosaic's commands through the reference host: the parameters
// saved projects know, global set-up (flags added to the host's, the
// registration, a host without the utility suite), about, the commands it
// leaves alone, a render without the world suite, and parameters the host
// will not hand out.
#include "MosaicFixture.hpp"

#include "platform/qxgl_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::World;

std::unique_ptr<Host::Effect> loadMosaic()
{
    return std::make_unique<Host::Effect>(
        Host::PluginCatalog::scan(EffectSession::defaultFolder()).require("QX Tile Mosaic"));
}

struct Declared {
    PF_ParamIndex index;
    A_long id;
    PF_ParamType type;
    const char *name;
    double validMin = 0, validMax = 0, sliderMin = 0, sliderMax = 0, defaultValue = 0;
    PF_ParamFlags flags = PF_ParamFlag_NONE;
};

TEST_F(MosaicTest, DeclaresTheParametersSavedProjectsKnow)
{
    constexpr auto S = PF_Param_SLIDER;
    constexpr auto X = PF_Param_FIX_SLIDER;
    constexpr PF_ParamFlags kSupervised = PF_ParamFlag_SUPERVISE;
    const Declared table[] = {
        {1, 1, PF_Param_POPUP, "Shape Type", 0, 0, 0, 2, 1},
        {2, 2, S, "Size", 2, 3000, 2, 500, 10},
        {3, 3, PF_Param_FLOAT_SLIDER, "Ratio", 0.01, 10, 0.01, 10, 1},
        {4, 4, X, "Size Random", 0, 100, 0, 100, 0},
        {5, 5, S, "Size Level", 1, 5, 1, 5, 3},
        {6, 6, S, "Size Random Seed", 0, 5000, 0, 5000, 0},
        {7, 7, X, "Dissolve", 0, 100, 0, 100, 0},
        {8, 8, S, "Dissolve Random Seed", 0, 5000, 0, 5000, 0},
        {9, 9, PF_Param_POPUP, "Transition Type", 0, 0, 0, 3, 1, kSupervised},
        {10, 10, X, "Transition Progress", 0, 100, 0, 100, 0},
        {11, 10, S, "Feather", 0, 5000, 0, 500, 250},
        {12, 12, PF_Param_ANGLE, "Direction"},
        {13, 13, PF_Param_GROUP_START, ""},
        {14, 14, PF_Param_GROUP_END, ""},
        {15, 15, PF_Param_CHECKBOX, "", 0, 0, 0, 0, 1, kSupervised},
    };
    ASSERT_EQ(params().size(), 16u);
    EXPECT_EQ(effect().lastOutData().num_params, 16);
    for (const Declared &want : table) {
        SCOPED_TRACE(std::to_string(want.index) + " \"" + want.name + "\"");
        const Host::ParamEntry &entry = params().at(want.index);
        const PF_ParamDef &def = entry.declared();
        EXPECT_EQ(entry.type(), want.type);
        EXPECT_EQ(entry.id(), want.id);
        EXPECT_EQ(entry.name(), want.name);
        EXPECT_EQ(def.flags, want.flags);
        EXPECT_EQ(def.ui_flags, PF_PUI_NONE);
        switch (want.type) {
        case PF_Param_SLIDER:
            EXPECT_EQ(def.u.sd.valid_min, want.validMin);
            EXPECT_EQ(def.u.sd.valid_max, want.validMax);
            EXPECT_EQ(def.u.sd.slider_min, want.sliderMin);
            EXPECT_EQ(def.u.sd.slider_max, want.sliderMax);
            EXPECT_EQ(def.u.sd.default_value, want.defaultValue);
            break;
        case PF_Param_FIX_SLIDER: // 16.16 fixed point, shown as percent
            EXPECT_EQ(def.u.fd.valid_min, want.validMin * 65536);
            EXPECT_EQ(def.u.fd.valid_max, want.validMax * 65536);
            EXPECT_EQ(def.u.fd.slider_min, want.sliderMin * 65536);
            EXPECT_EQ(def.u.fd.slider_max, want.sliderMax * 65536);
            EXPECT_EQ(def.u.fd.default_value, want.defaultValue * 65536);
            EXPECT_EQ(def.u.fd.precision, 1);
            EXPECT_EQ(def.u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
            break;
        case PF_Param_FLOAT_SLIDER:
            EXPECT_FLOAT_EQ(def.u.fs_d.valid_min, want.validMin);
            EXPECT_FLOAT_EQ(def.u.fs_d.valid_max, want.validMax);
            EXPECT_FLOAT_EQ(def.u.fs_d.slider_min, want.sliderMin);
            EXPECT_FLOAT_EQ(def.u.fs_d.slider_max, want.sliderMax);
            EXPECT_EQ(def.u.fs_d.default_value, want.defaultValue);
            EXPECT_EQ(def.u.fs_d.precision, 1);
            EXPECT_FLOAT_EQ(def.u.fs_d.curve_tolerance, 0.05f);
            break;
        case PF_Param_POPUP:
            EXPECT_EQ(def.u.pd.num_choices, want.sliderMax);
            EXPECT_EQ(def.u.pd.default_value, want.defaultValue);
            break;
        case PF_Param_ANGLE:
            EXPECT_EQ(def.u.ad.default_value, 0);
            break;
        case PF_Param_CHECKBOX:
            EXPECT_EQ(def.u.bd.default_value, 1);
            EXPECT_EQ(entry.checkboxLabel(), std::optional<std::string>("Use Alpha"));
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(params().at(1).popupItems(), (std::vector<std::string>{"Square", "Triangle"}));
    EXPECT_EQ(params().at(9).popupItems(), (std::vector<std::string>{"Linear", "Radial In", "Radial Out"}));
}

// The flags go on top of what the host put into out_flags; the plug-in
// registers once, under its own name, and gives the suite back (the
// record would show an unbalanced suite).
TEST(MosaicSetUp, AddsItsFlagsAndRegistersWithTheHost)
{
    const auto effect = loadMosaic();
    constexpr PF_OutFlags kPreset = 0x400; // a flag of the host's own
    effect->setOutFlagsPreset(kPreset);
    const CommandRecord setup = effect->globalSetup();
    EXPECT_COMMAND(setup, PF_Err_NONE);
    EXPECT_EQ(effect->lastOutData().out_flags, kPreset | 0x2008002);
    EXPECT_EQ(effect->lastOutData().out_flags2, 0);
    EXPECT_EQ(effect->lastOutData().my_version, 0x80001u);
    EXPECT_EQ(effect->registeredNames(), (std::vector<std::string>{"Tile Frenzy"}));
}

TEST(MosaicSetUp, FailsBeforeAnyContextWithoutTheUtilitySuite)
{
    const auto effect = loadMosaic();
    effect->injection().refuseSuite("AEGP Utility Suite");
    const int contexts = qxglTestingLiveContexts();
    EXPECT_COMMAND(effect->globalSetup(), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(qxglTestingLiveContexts(), contexts);
    EXPECT_TRUE(effect->registeredNames().empty());
}

TEST_F(MosaicTest, AboutLeavesOutThePrefix)
{
    const CommandRecord about = effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "Tile Mosaic v1.0\rTile Mosaic");
}

// Changes of the supervised parameters and custom-UI events need nothing
// of the plug-in: they return 0 and write nothing.
TEST_F(MosaicTest, LeavesUserChangesAndEventsAlone)
{
    for (const PF_Cmd command : {PF_Cmd_USER_CHANGED_PARAM, PF_Cmd_EVENT}) {
        SCOPED_TRACE(command);
        const CommandRecord record = effect().send(command);
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_FALSE(record.outDataWritten);
    }
    const auto changed =
        effect().userChanges(kTransitionTypeParam, [](Host::ParamModel &p) { p.setPopup(kTransitionTypeParam, 3); });
    ASSERT_TRUE(changed.has_value());
    EXPECT_COMMAND(*changed, PF_Err_NONE);
    EXPECT_FALSE(changed->outDataWritten);
}

// Without the world suite a render ends with an error before any GL work,
// and leaves nothing behind: the next render is as a fresh one.
TEST_F(MosaicTest, ARenderWithoutTheWorldSuiteFailsCleanly)
{
    World input(30, 20, k8Bit);
    fillRandom(input, 2);
    plainTiles(5);
    const auto first = render(input);

    effect().injection().refuseSuite("PF World Suite");
    World output(30, 20, k8Bit);
    EXPECT_COMMAND(session_.render(input, output), PF_Err_BAD_CALLBACK_PARAM);
    effect().injection().allowSuite("PF World Suite");
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(sameImage(*render(input), *first));
}

// A parameter the host will not hand out ends the reading, not the frame:
// it and the parameters read after it keep their last values, those read
// before it take the new ones. "Dissolve Random Seed" is read before
// "Dissolve", "Direction" before "Feather".
TEST_F(MosaicTest, AParameterThatCannotBeReadKeepsTheRestAsTheyWere)
{
    World input(30, 20, k8Bit);
    fillRandom(input, 4);
    plainTiles(5);
    params().setCheckbox(kUseAlphaParam, true);
    const auto before = render(input);

    struct Case {
        PF_ParamIndex failing;
        bool dissolveSeen; // Dissolve 100 % takes every tile
    } cases[] = {{kDissolveRandomSeedParam, false}, {kTransitionTypeParam, true}, {kSizeRandomSeedParam, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        effect().injection().failCheckout(c.failing);
        setPercent(kDissolveParam, 100);
        const auto output = render(input);
        World clear(30, 20, k8Bit);
        EXPECT_TRUE(sameImage(*output, c.dissolveSeen ? clear : *before));
        effect().injection().allowCheckout(c.failing);
        setPercent(kDissolveParam, 0);
        EXPECT_TRUE(sameImage(*render(input), *before));
    }
}

} // namespace
} // namespace Orvyn::Testing
