// QX Neon's commands through the reference host: about and the PiPL, the
// parameters saved projects know, the rules that show and hide the colours
// and the seed, suites the host refuses, and the custom control's events.
#include "NeonFixture.hpp"

#include "DeclaredParams.hpp"
#include "UICallLog.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

// One row per parameter, as saved projects hold them. Sliders give their
// valid and slider ranges and default; pop-ups their choices and default.
struct Declared {
    A_long id;
    PF_ParamType type;
    const char *name;
    double validMin = 0, validMax = 0, sliderMin = 0, sliderMax = 0, defaultValue = 0;
    const char *choices = nullptr;
    PF_ParamFlags flags = PF_ParamFlag_NONE;
    PF_Pixel colour{};
};

Declared slider(A_long id, PF_ParamType type, const char *name, double validMin, double validMax, double sliderMin,
                double sliderMax, double value)
{
    return Declared{id, type, name, validMin, validMax, sliderMin, sliderMax, value};
}
Declared popup(A_long id, const char *name, const char *choices, double value, PF_ParamFlags flags = 0)
{
    Declared d{id, PF_Param_POPUP, name};
    d.defaultValue = value;
    d.choices = choices;
    d.flags = flags;
    return d;
}
Declared colour(A_long id, const char *name, A_u_char r, A_u_char g, A_u_char b)
{
    Declared d{id, PF_Param_COLOR, name};
    d.colour = PF_Pixel{255, r, g, b};
    return d;
}

std::vector<Declared> declaredTable()
{
    constexpr auto S = PF_Param_SLIDER;
    constexpr auto F = PF_Param_FIX_SLIDER;
    Declared count = slider(13, S, "Color Count", 1, 8, 1, 8, 3);
    count.flags = PF_ParamFlag_SUPERVISE;
    Declared control{10000, PF_Param_NO_DATA, QX_LOGO_LINK_TEXT};
    control.flags = 0x46;
    return {
        control,
        popup(1, "Neon Type", "Inner Neon|Outer Neon", 2),
        slider(2, S, "Stroke Count", 1, 100, 1, 5, 3),
        slider(3, S, "Start Distance", 0, 1000, 0, 400, 1),
        slider(4, S, "End Distance", 1, 1000, 1, 400, 100),
        slider(5, S, "Stroke Width", 4, 400, 4, 100, 10),
        Declared{6, PF_Param_GROUP_START, "Visibility"},
        popup(7, "Direction", "Inner->Outer|Outer->Inner|Random", 1),
        slider(8, F, "Visibility", 0, 100, 0, 100, 100),
        slider(9, S, "Visibility Seed", 0, 10000, 0, 100, 0),
        Declared{10, PF_Param_GROUP_END, ""},
        Declared{11, PF_Param_GROUP_START, "Colors"},
        popup(12, "Color Type", "Loop|Random|Gradient", 1, PF_ParamFlag_SUPERVISE),
        count,
        colour(14, "Color 1", 25, 25, 255),
        colour(15, "Color 2", 255, 25, 25),
        colour(16, "Color 3", 25, 255, 25),
        colour(17, "Color 4", 25, 25, 255),
        colour(18, "Color 5", 25, 25, 255),
        colour(19, "Color 6", 25, 25, 255),
        colour(20, "Color 7", 25, 25, 255),
        colour(21, "Color 8", 25, 25, 255),
        slider(22, S, "Random Seed", 0, 10000, 0, 100, 0),
        Declared{23, PF_Param_GROUP_END, ""},
        Declared{24, PF_Param_GROUP_START, "Glow"},
        slider(25, S, "Glow Size", 1, 300, 1, 100, 50),
        slider(26, F, "Glow Opacity", 0, 100, 0, 100, 30),
        slider(27, F, "Glow Random", 0, 100, 0, 100, 0),
        slider(28, S, "Glow Random Seed", 0, 10000, 0, 100, 0),
        Declared{29, PF_Param_GROUP_END, ""},
        slider(30, S, "Smooth", 1, 40, 1, 20, 2),
        popup(31, "Composite", "Only Neon|Neon And Origin", 1),
        popup(32, "Quality", "Extreme|High|Medium|Low", 4),
    };
}

TEST_F(NeonTest, DeclaresTheParametersSavedProjectsKnow)
{
    const std::vector<Declared> table = declaredTable();
    ASSERT_EQ(params().size(), table.size() + 1);
    EXPECT_EQ(effect().lastOutData().num_params, 34);
    for (std::size_t row = 0; row < table.size(); ++row) {
        const Declared &want = table[row];
        const auto index = static_cast<PF_ParamIndex>(row + 1);
        SCOPED_TRACE(std::to_string(index) + " " + want.name);
        const Host::ParamEntry &entry = params().at(index);
        const PF_ParamDef &def = entry.declared();
        EXPECT_EQ(entry.type(), want.type);
        EXPECT_EQ(entry.id(), want.id);
        EXPECT_EQ(entry.name(), want.name);
        EXPECT_EQ(def.flags, want.flags);
        switch (want.type) {
        case PF_Param_NO_DATA:
            EXPECT_EQ(def.ui_flags, PF_PUI_CONTROL);
            EXPECT_EQ(def.ui_width, 200);
            EXPECT_EQ(def.ui_height, 50);
            break;
        case PF_Param_SLIDER:
            EXPECT_EQ(def.u.sd.valid_min, want.validMin);
            EXPECT_EQ(def.u.sd.valid_max, want.validMax);
            EXPECT_EQ(def.u.sd.slider_min, want.sliderMin);
            EXPECT_EQ(def.u.sd.slider_max, want.sliderMax);
            EXPECT_EQ(def.u.sd.default_value, want.defaultValue);
            EXPECT_EQ(def.u.sd.value, want.defaultValue);
            break;
        case PF_Param_FIX_SLIDER: {
            const PF_FixedSliderDef &s = def.u.fd;
            EXPECT_EQ(s.valid_min, static_cast<PF_Fixed>(want.validMin * 65536));
            EXPECT_EQ(s.valid_max, static_cast<PF_Fixed>(want.validMax * 65536));
            EXPECT_EQ(s.slider_min, static_cast<PF_Fixed>(want.sliderMin * 65536));
            EXPECT_EQ(s.slider_max, static_cast<PF_Fixed>(want.sliderMax * 65536));
            EXPECT_EQ(s.default_value, static_cast<PF_Fixed>(want.defaultValue * 65536));
            EXPECT_EQ(s.value, s.default_value);
            EXPECT_EQ(s.precision, 1);
            EXPECT_EQ(s.display_flags, PF_ValueDisplayFlag_PERCENT);
            break;
        }
        case PF_Param_POPUP:
            EXPECT_EQ(entry.popupItems(), splitChoices(want.choices));
            EXPECT_EQ(def.u.pd.num_choices, static_cast<A_short>(splitChoices(want.choices).size()));
            EXPECT_EQ(def.u.pd.default_value, want.defaultValue);
            EXPECT_EQ(def.u.pd.value, want.defaultValue);
            break;
        case PF_Param_COLOR:
            EXPECT_EQ(std::memcmp(&def.u.cd.default_value, &want.colour, sizeof(PF_Pixel)), 0);
            EXPECT_EQ(std::memcmp(&def.u.cd.value, &want.colour, sizeof(PF_Pixel)), 0);
            break;
        default:
            break;
        }
    }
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
    const char *const suites[] = {"PF Param Utils Suite", "AEGP Effect Suite", "AEGP PF Interface Suite",
                                  "AEGP Dynamic Stream Suite", "AEGP Stream Suite"};
    params().setSlider(kColorCount, 2);
    params().setPopup(kColorType, 2);
    for (const char *suite : suites) {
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
