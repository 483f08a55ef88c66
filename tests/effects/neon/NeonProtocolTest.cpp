// QX Neon's commands through the reference host: about and the PiPL, the
// parameters saved projects know, the rules that show and hide the colours
// and the seed, suites the host refuses, and the custom control's events.
#include "NeonFixture.hpp"

#include "DeclaredParams.hpp"
#include "UICallLog.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr PF_ParamIndex kColorType = 13;
constexpr PF_ParamIndex kColorCount = 14;
constexpr PF_ParamIndex kRandomSeed = 23;
// The parameters the rules govern, in the order the host refreshes them:
// the eight colours, then the seed.
constexpr PF_ParamIndex kGoverned[] = {15, 16, 17, 18, 19, 20, 21, 22, 23};

TEST_F(NeonTest, AboutAndThePiPLNameTheEffect)
{
    const Host::CommandRecord about = effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Neon v1.0\rQX Neon");
    const Host::PiPLInfo &pipl = effect().pipl();
    EXPECT_EQ(pipl.name, "QX Neon");
    EXPECT_EQ(pipl.category, "QX");
    EXPECT_EQ(pipl.matchName, "QX_Neon");
    EXPECT_EQ(pipl.version, 0x80001u);
    EXPECT_EQ(pipl.outFlags, 0x8000);
    EXPECT_EQ(pipl.outFlags2, 8);
    ASSERT_FALSE(effect().history().empty());
    EXPECT_TRUE(effect().history().front().clean()) << Host::describe(effect().history().front());
}

// One row per parameter, as saved projects hold them: each id is the index
// less one, but the control's.
std::vector<DeclaredParam> declaredTable()
{
    using namespace declared;
    constexpr auto S = PF_Param_SLIDER;
    constexpr auto F = PF_Param_FIX_SLIDER;
    constexpr PF_ParamFlags kSupervised = PF_ParamFlag_SUPERVISE;
    DeclaredParam control = plain(1, 10000, PF_Param_NO_DATA, QX_LOGO_LINK_TEXT);
    control.flags = 0x46;
    control.uiFlags = PF_PUI_CONTROL;
    control.uiWidth = 200;
    control.uiHeight = 50;
    DeclaredParam count = slider(14, 13, S, "Color Count", 1, 8, 1, 8, 3);
    count.flags = kSupervised;
    return {
        control,
        popup(2, 1, "Neon Type", 2, "Inner Neon|Outer Neon", PF_ParamFlag_NONE, 2),
        slider(3, 2, S, "Stroke Count", 1, 100, 1, 5, 3),
        slider(4, 3, S, "Start Distance", 0, 1000, 0, 400, 1),
        slider(5, 4, S, "End Distance", 1, 1000, 1, 400, 100),
        slider(6, 5, S, "Stroke Width", 4, 400, 4, 100, 10),
        plain(7, 6, PF_Param_GROUP_START, "Visibility"),
        popup(8, 7, "Direction", 3, "Inner->Outer|Outer->Inner|Random"),
        slider(9, 8, F, "Visibility", 0, 100, 0, 100, 100, 1, true),
        slider(10, 9, S, "Visibility Seed", 0, 10000, 0, 100, 0),
        plain(11, 10, PF_Param_GROUP_END, ""),
        plain(12, 11, PF_Param_GROUP_START, "Colors"),
        popup(13, 12, "Color Type", 3, "Loop|Random|Gradient", kSupervised),
        count,
        colour(15, 14, "Color 1", 25, 25, 255),
        colour(16, 15, "Color 2", 255, 25, 25),
        colour(17, 16, "Color 3", 25, 255, 25),
        colour(18, 17, "Color 4", 25, 25, 255),
        colour(19, 18, "Color 5", 25, 25, 255),
        colour(20, 19, "Color 6", 25, 25, 255),
        colour(21, 20, "Color 7", 25, 25, 255),
        colour(22, 21, "Color 8", 25, 25, 255),
        slider(23, 22, S, "Random Seed", 0, 10000, 0, 100, 0),
        plain(24, 23, PF_Param_GROUP_END, ""),
        plain(25, 24, PF_Param_GROUP_START, "Glow"),
        slider(26, 25, S, "Glow Size", 1, 300, 1, 100, 50),
        slider(27, 26, F, "Glow Opacity", 0, 100, 0, 100, 30, 1, true),
        slider(28, 27, F, "Glow Random", 0, 100, 0, 100, 0, 1, true),
        slider(29, 28, S, "Glow Random Seed", 0, 10000, 0, 100, 0),
        plain(30, 29, PF_Param_GROUP_END, ""),
        slider(31, 30, S, "Smooth", 1, 40, 1, 20, 2),
        popup(32, 31, "Composite", 2, "Only Neon|Neon And Origin"),
        popup(33, 32, "Quality", 4, "Extreme|High|Medium|Low", PF_ParamFlag_NONE, 4),
    };
}

TEST_F(NeonTest, DeclaresTheParametersSavedProjectsKnow)
{
    const std::vector<DeclaredParam> table = declaredTable();
    ASSERT_EQ(params().size(), table.size() + 1);
    EXPECT_EQ(effect().lastOutData().num_params, 34);
    for (const DeclaredParam &want : table)
        expectDeclared(params().at(want.index), want);
}

TEST_F(NeonTest, ParameterSetUpRegistersTheControlAfterTheLastParameter)
{
    const Host::CommandRecord &setup = effect().history().back();
    ASSERT_EQ(setup.command, PF_Cmd_PARAMS_SETUP);
    EXPECT_EQ(setup.countCalls("add_param"), 33u);
    EXPECT_EQ(setup.calls.back(), "register_ui");
    effect().injection().failAddParamAt(20, PF_Err_INVALID_INDEX);
    const Host::CommandRecord failed = effect().paramsSetup();
    EXPECT_EQ(failed.returnCode, PF_Err_INVALID_INDEX);
    EXPECT_EQ(failed.countCalls("register_ui"), 0u);
    effect().injection().clear();
    EXPECT_COMMAND(effect().paramsSetup(), PF_Err_NONE);
}

class NeonVisibilityTest : public NeonTest {
protected:
    std::vector<bool> hidden()
    {
        std::vector<bool> flags;
        for (PF_ParamIndex i : kGoverned)
            flags.push_back(params().at(i).hidden());
        return flags;
    }
    void mark() { calls_.mark(); }
    std::vector<PF_ParamIndex> refreshed() { return calls_.refreshed(); }
    std::vector<PF_ParamIndex> flagsChanged()
    {
        std::vector<PF_ParamIndex> indices;
        for (const Host::StreamFlagCall &call : calls_.flagCalls()) {
            EXPECT_EQ(call.flag, AEGP_DynStreamFlag_HIDDEN);
            EXPECT_FALSE(call.undoable);
            indices.push_back(call.index);
        }
        return indices;
    }
    // Colours 1..count shown, the rest hidden; the seed hidden unless random.
    static std::vector<bool> hiddenFor(A_long count, A_long colorType)
    {
        std::vector<bool> flags;
        for (A_long i = 1; i <= 8; ++i)
            flags.push_back(i > count);
        flags.push_back(colorType != 2);
        return flags;
    }
    UICallLog calls_{effect()};
};

// Every count and colour type: the UI update applies both rules, refreshes
// the eight colours and the seed in order, and changes only flags that
// differ. Nothing else is ever hidden.
TEST_F(NeonVisibilityTest, UpdatingTheUIAppliesBothRules)
{
    for (A_long type = 1; type <= 3; ++type) {
        for (A_long count = 1; count <= 8; ++count) {
            SCOPED_TRACE("type " + std::to_string(type) + ", count " + std::to_string(count));
            params().setPopup(kColorType, type);
            params().setSlider(kColorCount, count);
            const std::vector<bool> before = hidden();
            mark();
            EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_NONE);
            const std::vector<bool> want = hiddenFor(count, type);
            EXPECT_EQ(hidden(), want);
            EXPECT_THAT(refreshed(), ElementsAreArray(kGoverned));
            std::vector<PF_ParamIndex> changed;
            for (std::size_t i = 0; i < want.size(); ++i) {
                if (before[i] != want[i])
                    changed.push_back(kGoverned[i]);
            }
            EXPECT_EQ(flagsChanged(), changed);
            for (PF_ParamIndex i = 1; i < static_cast<PF_ParamIndex>(params().size()); ++i) {
                if (std::find(std::begin(kGoverned), std::end(kGoverned), i) == std::end(kGoverned)) {
                    EXPECT_FALSE(params().at(i).hidden()) << i;
                }
            }
        }
    }
}

// A change of the count applies the colours rule alone, of the type the
// seed rule alone; any other parameter shows and hides nothing, though the
// suites and the effect's handle are still taken and given back.
TEST_F(NeonVisibilityTest, AChangeAppliesOnlyTheRuleOfThatParameter)
{
    const std::vector<PF_ParamIndex> colours(std::begin(kGoverned), std::end(kGoverned) - 1);
    struct Case {
        PF_ParamIndex index;
        A_long value;
        std::vector<PF_ParamIndex> refreshed;
        std::vector<PF_ParamIndex> flagsChanged;
    };
    const Case cases[] = {
        {kColorCount, 5, colours, {20, 21, 22}},     // from all shown, as declared
        {kColorCount, 2, colours, {17, 18, 19}},     // hides 3 to 5; 6 to 8 stay hidden untouched
        {kColorType, 3, {kRandomSeed}, {kRandomSeed}},
        {kColorType, 2, {kRandomSeed}, {kRandomSeed}},
        {kColorCount, 8, colours, {17, 18, 19, 20, 21, 22}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("parameter " + std::to_string(c.index) + " to " + std::to_string(c.value));
        mark();
        const std::optional<Host::CommandRecord> record = effect().userChanges(c.index, [&](Host::ParamModel &model) {
            c.index == kColorCount ? model.setSlider(c.index, c.value) : model.setPopup(c.index, c.value);
        });
        ASSERT_TRUE(record.has_value()) << "the parameter is supervised";
        EXPECT_COMMAND(*record, PF_Err_NONE);
        EXPECT_EQ(refreshed(), c.refreshed);
        EXPECT_EQ(flagsChanged(), c.flagsChanged);
    }
    EXPECT_EQ(hidden(), hiddenFor(8, 2));

    for (const char *name : {"Visibility Seed", "Glow Random Seed", "Stroke Count"}) {
        SCOPED_TRACE(name);
        mark();
        const Host::CommandRecord other = effect().userChangedParam(index(name));
        EXPECT_COMMAND(other, PF_Err_NONE);
        EXPECT_THAT(refreshed(), IsEmpty());
        EXPECT_THAT(flagsChanged(), IsEmpty());
        EXPECT_EQ(other.countCalls("AEGP_GetNewEffectForEffect"), 1u);
        EXPECT_EQ(other.countCalls("AEGP_DisposeEffect"), 1u);
    }
}

// A count from outside the slider's range shows at least the first colour
// and at most all eight.
TEST_F(NeonVisibilityTest, ACountBeyondItsRangeShowsTheNearestNumberOfColours)
{
    for (const auto &[count, shown] : {std::pair<A_long, A_long>{0, 1}, {-4, 1}, {9, 8}, {1000, 8}}) {
        SCOPED_TRACE(count);
        params().setSlider(kColorCount, count);
        EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_NONE);
        EXPECT_EQ(hidden(), hiddenFor(shown, 1));
    }
}

// Each of the five suites refused in turn: the command fails with 516,
// gives back whatever it took, and changes no flag.
TEST_F(NeonVisibilityTest, ARefusedSuiteChangesNothing)
{
    params().setSlider(kColorCount, 2);
    params().setPopup(kColorType, 2);
    for (const char *suite : kShowAndHideSuites) {
        SCOPED_TRACE(suite);
        effect().injection().refuseSuite(suite);
        mark();
        EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_COMMAND(effect().userChangedParam(kColorCount), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_THAT(flagsChanged(), IsEmpty());
        EXPECT_THAT(refreshed(), IsEmpty());
        EXPECT_EQ(hidden(), std::vector<bool>(9, false)); // as declared
        effect().injection().allowSuite(suite);
    }
    // A project reopened with two random colours shows them and the seed
    // from the first UI update on.
    EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_NONE);
    EXPECT_EQ(hidden(), hiddenFor(2, 2));
}

// The control's events reach it: a draw draws it and a cursor adjustment
// asks for the pointing hand.
TEST_F(NeonTest, TheControlsEventsReachTheControl)
{
    Host::CustomUIEvent draw;
    draw.frame = PF_LRect{4, 9, 204, 59};
    const Host::CommandRecord drawn = effect().event(draw);
    EXPECT_COMMAND(drawn, PF_Err_NONE);
    const std::vector<Host::DrawbotCall> text = drawn.drawingCalls("DrawString");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, QX_LOGO_LINK_TEXT);
    EXPECT_EQ(effect().lastEventExtra().evt_out_flags, PF_EO_HANDLED_EVENT);

    Host::CustomUIEvent cursor;
    cursor.type = PF_Event_ADJUST_CURSOR;
    EXPECT_COMMAND(effect().event(cursor), PF_Err_NONE);
    EXPECT_EQ(effect().lastEventExtra().u.adjust_cursor.set_cursor, 23);
}

} // namespace
} // namespace Orvyn::Testing
