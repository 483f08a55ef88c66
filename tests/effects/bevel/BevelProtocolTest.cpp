// QX 3D Bevel's commands through the reference host: about and global
// set-up, the parameters saved projects know, the rules that show and hide
// parameters (every map and light type, each rule on its own change),
// suites the host refuses, and the custom control's events.
#include "BevelFixture.hpp"
#include "DeclaredParams.hpp"
#include "UICallLog.hpp"

#include "platform/qxurl_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr PF_ParamIndex kMapType = 14;
constexpr PF_ParamIndex kQuality = 22;
constexpr PF_ParamIndex kLight1Type = 24;
constexpr PF_ParamIndex kLight2Type = 32;
// The parameters the rules show and hide, in the order they are refreshed.
constexpr PF_ParamIndex kGoverned[] = {15, 16, 17, 18, 27, 35};

TEST_F(BevelTest, AboutAndGlobalSetUpNameTheEffect)
{
    const Host::CommandRecord about = effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX 3D Bevel v1.0\rQX 3D Bevel");

    const Host::PiPLInfo &pipl = effect().pipl();
    EXPECT_EQ(pipl.name, "QX 3D Bevel");
    EXPECT_EQ(pipl.category, "QX");
    EXPECT_EQ(pipl.matchName, "QX_3D_Bevel");
    EXPECT_EQ(pipl.version, 0x80001u);
    EXPECT_EQ(pipl.outFlags, 0x8000);
    EXPECT_EQ(pipl.outFlags2, 8);
    // Global set-up wrote the same version and flags (the host checks them
    // against the PiPL and would have reported a difference).
    ASSERT_FALSE(effect().history().empty());
    EXPECT_EQ(effect().history().front().command, PF_Cmd_GLOBAL_SETUP);
    EXPECT_TRUE(effect().history().front().clean()) << Host::describe(effect().history().front());
}

// One row per parameter, as saved projects hold them.
std::vector<DeclaredParam> declaredTable()
{
    using namespace declared;
    constexpr auto F = PF_Param_FLOAT_SLIDER;
    constexpr PF_ParamFlags kSupervised = PF_ParamFlag_SUPERVISE;
    DeclaredParam control = plain(1, 10000, PF_Param_NO_DATA, QX_LOGO_LINK_TEXT);
    control.flags = 0x46;
    control.uiFlags = PF_PUI_CONTROL;
    control.uiWidth = 200;
    control.uiHeight = 50;
    return {
        control,
        plain(2, 1, PF_Param_GROUP_START, "Bevel"),
        slider(3, 2, F, "Bevel Start", 0, 100, 0, 100, 0, 1, false),
        slider(4, 3, F, "Bevel End", 0, 100, 0, 100, 100, 1, false),
        slider(5, 4, PF_Param_FIX_SLIDER, "Bevel Height", 0, 100, 0, 100, 100, 1, true),
        slider(6, 5, F, "Gamma", 0.1, 10, 0.1, 10, 2.2, 2, false),
        slider(7, 6, PF_Param_SLIDER, "Smooth", 0, 40, 0, 20, 0, 0, false),
        plain(8, 9, PF_Param_GROUP_END, ""),
        plain(9, 10, PF_Param_GROUP_START, "Refine Edge"),
        slider(10, 11, F, "Edge Clip", 0, 100, 0, 100, 0, 1, true),
        slider(11, 12, F, "Edge Feather", 0, 100, 0, 100, 0, 1, true),
        plain(12, 13, PF_Param_GROUP_END, ""),
        plain(13, 14, PF_Param_GROUP_START, "Render"),
        popup(14, 15, "Map Type", 5, "Color|Custom Layer|Golden|Cyber Punk|Rainbow", kSupervised),
        colour(15, 16, "Color", 155, 155, 155),
        plain(16, 17, PF_Param_LAYER, "Map Layer"),
        slider(17, 18, F, "Map Size", 10, 1000, 10, 100, 100, 0, true),
        plain(18, 19, PF_Param_ANGLE, "Map Evolution"),
        slider(19, 20, F, "Metallic", 0, 100, 0, 100, 100, 0, true),
        slider(20, 21, F, "Roughness", 5, 100, 5, 100, 45, 0, true),
        slider(21, 22, F, "Ambient", 0, 100, 0, 100, 55, 0, true),
        popup(22, 24, "Quality", 3, "High|Medium|Low", PF_ParamFlag_NONE),
        plain(23, 25, PF_Param_GROUP_START, "Light 1"),
        popup(24, 38, "L1 Type", 2, "Point Light|Parallel Light", kSupervised),
        point(25, 26, "L1 Position", 10, 0, PF_PUI_NONE),
        slider(26, 27, F, "L1 Height", 0, 400, 0, 100, 36, 0, true),
        point(27, 39, "L1 Target", 50, 50, PF_PUI_INVISIBLE),
        colour(28, 28, "L1 Color", 83, 66, 49),
        slider(29, 29, F, "L1 Intensity", 0, 200, 0, 200, 100, 0, true),
        plain(30, 30, PF_Param_GROUP_END, ""),
        plain(31, 31, PF_Param_GROUP_START, "Light 2"),
        popup(32, 40, "L2 Type", 2, "Point Light|Parallel Light", kSupervised),
        point(33, 32, "L2 Position", 90, 100, PF_PUI_NONE),
        slider(34, 33, F, "L2 Height", 0, 400, 0, 100, 80, 0, true),
        point(35, 41, "L2 Target", 50, 50, PF_PUI_INVISIBLE),
        colour(36, 34, "L2 Color", 10, 30, 80),
        slider(37, 35, F, "L2 Intensity", 0, 200, 0, 200, 100, 0, true),
        plain(38, 36, PF_Param_GROUP_END, ""),
        plain(39, 37, PF_Param_GROUP_END, ""),
    };
}

TEST_F(BevelTest, DeclaresTheParametersSavedProjectsKnow)
{
    const std::vector<DeclaredParam> table = declaredTable();
    ASSERT_EQ(params().size(), table.size() + 1);
    EXPECT_EQ(effect().lastOutData().num_params, 40);
    for (const DeclaredParam &want : table)
        expectDeclared(params().at(want.index), want);
}

TEST_F(BevelTest, ParameterSetUpRegistersTheControlAfterTheLastParameter)
{
    const Host::CommandRecord &setup = effect().history().back();
    ASSERT_EQ(setup.command, PF_Cmd_PARAMS_SETUP);
    EXPECT_EQ(setup.countCalls("add_param"), 39u);
    EXPECT_EQ(setup.countCalls("register_ui"), 1u);
    EXPECT_EQ(setup.calls.back(), "register_ui");
    ASSERT_TRUE(effect().registeredUI().has_value());
    PF_CustomUIInfo want{};
    want.events = PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT;
    EXPECT_EQ(std::memcmp(&*effect().registeredUI(), &want, sizeof want), 0);

    // A failed registration is the set-up's result; a failed parameter ends
    // the set-up before the registration.
    effect().injection().failRegisterUI(PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(effect().paramsSetup().returnCode, PF_Err_OUT_OF_MEMORY);
    effect().injection().clear();
    effect().injection().failAddParamAt(12, PF_Err_INVALID_INDEX);
    const Host::CommandRecord failed = effect().paramsSetup();
    EXPECT_EQ(failed.returnCode, PF_Err_INVALID_INDEX);
    EXPECT_EQ(failed.countCalls("register_ui"), 0u);
    effect().injection().clear();
    EXPECT_COMMAND(effect().paramsSetup(), PF_Err_NONE);
}

// The hidden flags the rules want for a map type and two light types (the
// pop-ups' 1-based choices), in the order of kGoverned.
std::vector<bool> hiddenFor(A_long map, A_long light1, A_long light2)
{
    return {map != 1, map != 2, map < 3, map < 3, light1 != 2, light2 != 2};
}

class BevelVisibilityTest : public BevelTest {
protected:
    std::vector<bool> hidden()
    {
        std::vector<bool> flags;
        for (PF_ParamIndex i : kGoverned)
            flags.push_back(params().at(i).hidden());
        return flags;
    }
    // Every parameter but the governed ones is left as it was declared.
    void expectOthersVisible()
    {
        for (PF_ParamIndex i = 1; i < static_cast<PF_ParamIndex>(params().size()); ++i) {
            if (std::find(std::begin(kGoverned), std::end(kGoverned), i) == std::end(kGoverned)) {
                EXPECT_FALSE(params().at(i).hidden()) << i;
            }
        }
    }
    void mark() { log_.mark(); }
    std::vector<PF_ParamIndex> refreshed() const { return log_.refreshed(); }
    std::vector<Host::StreamFlagCall> flagChanges() const { return log_.flagCalls(); }

    UICallLog log_{effect()};
};

TEST_F(BevelVisibilityTest, UpdatingTheUIAppliesEveryRuleForEveryMapAndLightType)
{
    // As declared: only the two light targets hidden.
    EXPECT_EQ(hidden(), (std::vector<bool>{false, false, false, false, true, true}));
    for (A_long map = 1; map <= 5; ++map) {
        for (A_long light1 = 1; light1 <= 2; ++light1) {
            for (A_long light2 = 1; light2 <= 2; ++light2) {
                SCOPED_TRACE("map " + std::to_string(map) + ", L1 " + std::to_string(light1) + ", L2 " +
                             std::to_string(light2));
                params().setPopup(kMapType, map);
                params().setPopup(kLight1Type, light1);
                params().setPopup(kLight2Type, light2);
                const std::vector<bool> before = hidden();
                mark();
                EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_NONE);
                const std::vector<bool> want = hiddenFor(map, light1, light2);
                EXPECT_EQ(hidden(), want);
                EXPECT_THAT(refreshed(), ElementsAreArray(kGoverned));
                // A flag is set or cleared only where it changes.
                std::size_t changed = 0;
                for (std::size_t i = 0; i < want.size(); ++i)
                    changed += before[i] != want[i] ? 1 : 0;
                EXPECT_EQ(flagChanges().size(), changed);
                for (const Host::StreamFlagCall &call : flagChanges()) {
                    EXPECT_EQ(call.flag, AEGP_DynStreamFlag_HIDDEN);
                    EXPECT_FALSE(call.undoable);
                }
                expectOthersVisible();
            }
        }
    }
}

// A supervised pop-up's change applies its own rule only; a change of any
// other parameter shows and hides nothing, though the suites and the
// effect's handle are still taken and given back.
TEST_F(BevelVisibilityTest, AChangeAppliesOnlyTheRuleOfThatParameter)
{
    struct Case {
        PF_ParamIndex index;
        A_long value;
        std::vector<PF_ParamIndex> refreshed;
        std::vector<bool> hidden;
    };
    const Case cases[] = {
        {kMapType, 3, {15, 16, 17, 18}, {true, true, false, false, true, true}},
        {kLight1Type, 2, {27}, {true, true, false, false, false, true}},
        {kLight2Type, 2, {35}, {true, true, false, false, false, false}},
        {kMapType, 2, {15, 16, 17, 18}, {true, false, true, true, false, false}},
        {kLight1Type, 1, {27}, {true, false, true, true, true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("parameter " + std::to_string(c.index) + " to " + std::to_string(c.value));
        mark();
        const std::optional<Host::CommandRecord> record =
            effect().userChanges(c.index, [&](Host::ParamModel &model) { model.setPopup(c.index, c.value); });
        ASSERT_TRUE(record.has_value()) << "the pop-up is supervised";
        EXPECT_COMMAND(*record, PF_Err_NONE);
        EXPECT_EQ(record->command, PF_Cmd_USER_CHANGED_PARAM);
        EXPECT_EQ(refreshed(), c.refreshed);
        EXPECT_EQ(hidden(), c.hidden);
    }

    // "Quality" is not supervised, so the host says nothing; told anyway,
    // the effect changes nothing.
    EXPECT_FALSE(effect().userChanges(kQuality, [](Host::ParamModel &model) { model.setPopup(kQuality, 3); }));
    mark();
    const std::vector<bool> before = hidden();
    const Host::CommandRecord quality = effect().userChangedParam(kQuality);
    EXPECT_COMMAND(quality, PF_Err_NONE);
    EXPECT_THAT(refreshed(), IsEmpty());
    EXPECT_THAT(flagChanges(), IsEmpty());
    EXPECT_EQ(hidden(), before);
    EXPECT_EQ(quality.countCalls("AEGP_GetNewEffectForEffect"), 1u);
    EXPECT_EQ(quality.countCalls("AEGP_DisposeEffect"), 1u);
}

// Each of the five suites refused in turn: the command fails with 516,
// gives back whatever it took, and changes no flag.
TEST_F(BevelVisibilityTest, ARefusedSuiteChangesNothing)
{
    params().setPopup(kMapType, 4);
    params().setPopup(kLight2Type, 2);
    const std::vector<bool> declared = hidden();
    for (const char *suite : kShowAndHideSuites) {
        SCOPED_TRACE(suite);
        effect().injection().refuseSuite(suite);
        mark();
        const Host::CommandRecord update = effect().updateParamsUI();
        EXPECT_COMMAND(update, PF_Err_BAD_CALLBACK_PARAM);
        const Host::CommandRecord changed = effect().userChangedParam(kMapType);
        EXPECT_COMMAND(changed, PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_THAT(flagChanges(), IsEmpty());
        EXPECT_THAT(refreshed(), IsEmpty());
        EXPECT_EQ(hidden(), declared);
        effect().injection().allowSuite(suite);
    }
    // With every suite back, the same commands apply the rules.
    EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_NONE);
    EXPECT_EQ(hidden(), hiddenFor(4, 1, 2));
}

// A project reopened with a pattern map and a parallel second light shows
// the right parameters from the first UI update on.
TEST_F(BevelVisibilityTest, AReopenedProjectShowsTheRightParameters)
{
    params().setPopup(kMapType, 3);
    params().setPopup(kLight2Type, 2);
    EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_NONE);
    EXPECT_FALSE(params().at(17).hidden()); // "Map Size"
    EXPECT_FALSE(params().at(18).hidden()); // "Map Evolution"
    EXPECT_TRUE(params().at(15).hidden());  // "Color"
    EXPECT_TRUE(params().at(16).hidden());  // "Map Layer"
    EXPECT_TRUE(params().at(27).hidden());  // "L1 Target"
    EXPECT_FALSE(params().at(35).hidden()); // "L2 Target"
}

// The control's events reach it: a draw draws it, a click opens the
// link's address, a cursor adjustment asks for the pointing hand, and
// events of the composition window are left alone.
TEST_F(BevelTest, TheControlsEventsReachTheControl)
{
    std::vector<std::string> opened;
    qxurlTestingReplaceOpener(
        [](const char *address, void *context) {
            static_cast<std::vector<std::string> *>(context)->push_back(address);
            return 1;
        },
        &opened);

    Host::CustomUIEvent draw;
    draw.frame = PF_LRect{4, 9, 204, 59};
    const Host::CommandRecord drawn = effect().event(draw);
    EXPECT_COMMAND(drawn, PF_Err_NONE);
    EXPECT_EQ(drawn.drawingCalls("FillPath").size(), 2u); // background and logo
    const std::vector<Host::DrawbotCall> text = drawn.drawingCalls("DrawString");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, QX_LOGO_LINK_TEXT);
    EXPECT_FLOAT_EQ(text[0].origin.x, 124.0f);
    EXPECT_EQ(effect().lastEventExtra().evt_out_flags, PF_EO_HANDLED_EVENT);

    Host::CustomUIEvent click;
    click.type = PF_Event_DO_CLICK;
    EXPECT_COMMAND(effect().event(click), PF_Err_NONE);
    EXPECT_THAT(opened, ElementsAre(QX_LOGO_LINK_ADDRESS));

    Host::CustomUIEvent cursor;
    cursor.type = PF_Event_ADJUST_CURSOR;
    EXPECT_COMMAND(effect().event(cursor), PF_Err_NONE);
    EXPECT_EQ(effect().lastEventExtra().u.adjust_cursor.set_cursor, 23);

    Host::CustomUIEvent composition;
    composition.window = PF_Window_COMP;
    const Host::CommandRecord ignored = effect().event(composition);
    EXPECT_COMMAND(ignored, PF_Err_NONE);
    EXPECT_THAT(ignored.drawing, IsEmpty());
    EXPECT_THAT(opened, ElementsAre(QX_LOGO_LINK_ADDRESS));

    qxurlTestingReplaceOpener(nullptr, nullptr);
}

} // namespace
} // namespace Orvyn::Testing
