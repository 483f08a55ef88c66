// How the control is declared, and which events it answers: a click opens
// the link, a cursor adjustment asks for the pointing hand, and everything
// outside the effect controls window or its control area is left alone.
#include "ControlFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Orvyn::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture's SetUp has already run the set-up, so this test sends no event first and reads what
// the session kept: the declared parameter, the registered UI and the command's record.
TEST_F(ControlTest, ParameterSetUpDeclaresTheControlFirstAndRegistersTheUIAfterTheLastParameter)
{
    const Host::ParamEntry &control = effect().params().at(1);
    const PF_ParamDef &def = control.declared();
    EXPECT_EQ(def.param_type, PF_Param_NO_DATA);
    EXPECT_EQ(def.uu.id, 10000);
    EXPECT_EQ(def.ui_flags, PF_PUI_CONTROL);
    EXPECT_EQ(def.ui_width, 200);
    EXPECT_EQ(def.ui_height, 50);
    EXPECT_EQ(def.flags, 0x46);
    EXPECT_EQ(control.name(), QX_LOGO_LINK_TEXT);

    ASSERT_TRUE(effect().registeredUI().has_value());
    const PF_CustomUIInfo &ui = *effect().registeredUI();
    EXPECT_EQ(ui.events, 7);
    EXPECT_EQ(ui.comp_ui_width, 0);
    EXPECT_EQ(ui.comp_ui_height, 0);
    EXPECT_EQ(ui.comp_ui_alignment, 0);
    EXPECT_EQ(ui.layer_ui_width, 0);
    EXPECT_EQ(ui.layer_ui_height, 0);
    EXPECT_EQ(ui.layer_ui_alignment, 0);
    EXPECT_EQ(ui.preview_ui_width, 0);
    EXPECT_EQ(ui.preview_ui_height, 0);
    EXPECT_EQ(ui.preview_ui_alignment, 0);

    // Registered once, after the last parameter.
    const Host::CommandRecord &setup = effect().history().back();
    // The checks below hold only for the set-up's record, so the test stops here if another
    // command is the last in the history.
    ASSERT_EQ(setup.command, PF_Cmd_PARAMS_SETUP);
    EXPECT_EQ(setup.countCalls("register_ui"), 1u);
    EXPECT_EQ(setup.calls.back(), "register_ui");
    // The entry at index 0 is not added by the plug-in, hence one call fewer than there are
    // entries; the control at index 1 comes from the first add_param.
    EXPECT_EQ(setup.countCalls("add_param"), effect().params().size() - 1);

    // A failed registration is the set-up's result.
    effect().injection().failRegisterUI(PF_Err_OUT_OF_MEMORY);
    // This runs the set-up a second time in the same session, so it stays behind the checks that
    // read the first run's record.
    EXPECT_EQ(effect().paramsSetup().returnCode, PF_Err_OUT_OF_MEMORY);
}

TEST_F(ControlTest, TheLinkTextFitsAParameterName)
{
    EXPECT_GT(std::strlen(QX_LOGO_LINK_TEXT), 0u);
    // strlen leaves out the terminator, and a text of exactly PF_MAX_PARAM_NAME_LEN characters
    // still passes.
    EXPECT_LE(std::strlen(QX_LOGO_LINK_TEXT), static_cast<std::size_t>(PF_MAX_PARAM_NAME_LEN));
    // Kept whole by the host, and drawn as it was declared.
    EXPECT_EQ(effect().history().back().violations, std::vector<std::string>{});
    // The set-up's violations are read before this draw, while the set-up is still the last
    // command.
    EXPECT_EQ(drawAt(kFrame).drawingCalls("DrawString").at(0).text, QX_LOGO_LINK_TEXT);
}

TEST_F(ControlTest, EventsTheControlDoesNotAnswerDoNothing)
{
    struct Case {
        const char *name;
        PF_WindowType window;
        PF_EventType type;
        PF_EffectArea area;
    };
    // Each row misses an answered event by its window, its area or its type. A click on the title
    // in the effect window is not listed, because the control does answer that one.
    const Case cases[] = {
        {"composition click", PF_Window_COMP, PF_Event_DO_CLICK, PF_EA_CONTROL},
        {"composition draw", PF_Window_COMP, PF_Event_DRAW, PF_EA_CONTROL},
        {"composition cursor", PF_Window_COMP, PF_Event_ADJUST_CURSOR, PF_EA_CONTROL},
        {"composition other", PF_Window_COMP, 7, PF_EA_CONTROL},
        {"layer click", PF_Window_LAYER, PF_Event_DO_CLICK, PF_EA_CONTROL},
        {"layer draw", PF_Window_LAYER, PF_Event_DRAW, PF_EA_CONTROL},
        {"layer cursor", PF_Window_LAYER, PF_Event_ADJUST_CURSOR, PF_EA_CONTROL},
        {"draw of the title", PF_Window_EFFECT, PF_Event_DRAW, PF_EA_PARAM_TITLE},
        {"draw of no area", PF_Window_EFFECT, PF_Event_DRAW, PF_EA_NONE},
        {"event type 0", PF_Window_EFFECT, 0, PF_EA_CONTROL},
        {"event type 3", PF_Window_EFFECT, 3, PF_EA_CONTROL},
        {"event type 5", PF_Window_EFFECT, 5, PF_EA_CONTROL},
        {"event type 12", PF_Window_EFFECT, 12, PF_EA_CONTROL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Host::CommandRecord record = sendEvent(c.window, c.type, c.area);
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_THAT(record.drawing, IsEmpty());
        // An ignored event is turned away before any suite is acquired, so it costs the host
        // nothing and cannot fail on a missing suite.
        EXPECT_EQ(record.countCalls("AcquireSuite"), 0u);
        EXPECT_EQ(effect().lastEventExtra().evt_out_flags, PF_EO_NONE);
        // The cursor answer lives in a union shared by the event types, so it is read only for the
        // rows that adjust the cursor.
        if (c.type == PF_Event_ADJUST_CURSOR) {
            EXPECT_EQ(effect().lastEventExtra().u.adjust_cursor.set_cursor, PF_Cursor_NONE);
        }
    }
    // opened_ gathers over the whole loop, so one check at the end covers both the composition
    // click and the layer click.
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(ControlTest, AClickOpensTheAddressOncePerClickAndIsNotMarkedHandled)
{
    const Host::CommandRecord click = sendEvent(PF_Window_EFFECT, PF_Event_DO_CLICK);
    EXPECT_COMMAND(click, PF_Err_NONE);
    EXPECT_THAT(opened(), ElementsAre(QX_LOGO_LINK_ADDRESS));
    // Unlike a draw, which reports PF_EO_HANDLED_EVENT, a click leaves the out flags at PF_EO_NONE
    // even though the link was opened.
    EXPECT_EQ(effect().lastEventExtra().evt_out_flags, PF_EO_NONE);
    EXPECT_THAT(click.drawing, IsEmpty());

    // No hit test: anywhere the host reports a click, the link opens.
    const Host::CommandRecord onTitle = sendEvent(PF_Window_EFFECT, PF_Event_DO_CLICK, PF_EA_PARAM_TITLE);
    EXPECT_COMMAND(onTitle, PF_Err_NONE);
    // The list still holds the first click's address, so two entries mean that the second click
    // added exactly one.
    EXPECT_THAT(opened(), ElementsAre(QX_LOGO_LINK_ADDRESS, QX_LOGO_LINK_ADDRESS));
}

TEST_F(ControlTest, AdjustCursorAsksForThePointingHand)
{
    const Host::CommandRecord record = sendEvent(PF_Window_EFFECT, PF_Event_ADJUST_CURSOR);
    EXPECT_COMMAND(record, PF_Err_NONE);
    // The cursor field is the whole answer: the out flags stay clear, nothing is drawn and no
    // address is opened.
    EXPECT_EQ(effect().lastEventExtra().u.adjust_cursor.set_cursor, 23);
    EXPECT_EQ(effect().lastEventExtra().evt_out_flags, PF_EO_NONE);
    EXPECT_THAT(record.drawing, IsEmpty());
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(ControlTest, AnEventWithoutItsExtraIsRefused)
{
    const Host::CommandRecord record = effect().send(PF_Cmd_EVENT, nullptr);
    EXPECT_COMMAND(record, PF_Err_BAD_CALLBACK_PARAM);
    // Value initialisation leaves the context handle null. The type is set to a draw, which the
    // control would otherwise answer, so the refusal comes from the absent context and not from an
    // unknown event type.
    PF_EventExtra noContext{};
    noContext.e_type = PF_Event_DRAW;
    EXPECT_COMMAND(effect().send(PF_Cmd_EVENT, &noContext), PF_Err_BAD_CALLBACK_PARAM);
}

} // namespace
} // namespace Orvyn::Testing
