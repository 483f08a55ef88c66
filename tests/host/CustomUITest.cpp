// Custom-UI events and the drawing suites of the reference host, driven by
// in-process plug-ins that call the suites directly: what the host hands
// out with an event, what it records of each drawing call, and the misuse
// and imbalances it reports.
#include "InProcessSupport.hpp"

#include "hostapi/suite_holder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace Orvyn::Host {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// An in-process plug-in with a drawn control: parameter set-up adds it and
// registers a custom UI for `events`; EVENT (and any other command) runs
// `handler`. One Tag per plug-in for the whole process.
template <int Tag>
struct UIPlugin {
    // Static because the entry point is a plain function with no object to reach; the template
    // argument gives each tag its own copy. Set it before setUp, as parameter set-up reads it when
    // registering.
    static inline PF_CustomEventFlags events = PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT;
    // False leaves the control in place but skips register_ui, which gives an effect without a
    // custom UI.
    static inline bool registerUI = true;
    // Tests store lambdas that hold their locals by reference, and this object outlives the test,
    // so they reset it to null before returning. The reset also keeps the handler from running for
    // the global set-down that the effect's destructor sends. An empty handler makes a command
    // return PF_Err_NONE.
    static inline std::function<PF_Err(PF_Cmd, PF_InData *, void *)> handler;

    // Returns an effect with global and parameter set-up done, ready for events. The match name
    // takes part only in the first call for a tag, because the PiPL is kept afterwards.
    static std::unique_ptr<Effect> setUp(const char *matchName)
    {
        if (pipl_.record_size == 0)
            pipl_ = Testing::testPiPL(matchName, PF_OutFlag_CUSTOM_UI);
        auto effect = std::make_unique<Effect>(registerInProcessPlugin(pipl_, entry));
        const CommandRecord setup = effect->globalSetup();
        // EXPECT and not ASSERT: a fatal assertion returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(setup.clean() && setup.returnCode == PF_Err_NONE) << describe(setup);
        const CommandRecord params = effect->paramsSetup();
        EXPECT_TRUE(params.clean() && params.returnCode == PF_Err_NONE) << describe(params);
        return effect;
    }

    static PF_Err entry(PF_Cmd cmd, PF_InData *in, PF_OutData *out, PF_ParamDef *[], PF_LayerDef *, void *extra)
    {
        switch (cmd) {
        case PF_Cmd_GLOBAL_SETUP:
            // The answer is copied from the registered PiPL, so the host's comparison after global
            // set-up finds no difference.
            out->my_version = pipl_.version;
            out->out_flags = pipl_.out_flags;
            out->out_flags2 = pipl_.out_flags2;
            return PF_Err_NONE;
        case PF_Cmd_PARAMS_SETUP: {
            // Parameter 0 is the input layer and the drawn control is parameter 1, hence two;
            // events later name the control by index 1.
            out->num_params = 2;
            PF_ParamDef control{};
            control.param_type = PF_Param_NO_DATA;
            control.uu.id = 10000;
            control.ui_flags = PF_PUI_CONTROL;
            control.ui_width = 200;
            control.ui_height = 50;
            // The index -1 appends. A host error ends set-up before registration and becomes the
            // command's result.
            if (const PF_Err err = in->inter.add_param(in->effect_ref, -1, &control))
                return err;
            if (!registerUI)
                return PF_Err_NONE;
            PF_CustomUIInfo info{};
            info.events = events;
            return in->inter.register_ui(in->effect_ref, &info);
        }
        default:
            // PF_Cmd_EVENT arrives here, and so does global set-down, where `extra` is no event. A
            // handler that reads the event without checking the command can be installed only
            // while events are sent.
            return handler ? handler(cmd, in, extra) : PF_Err_NONE;
        }
    }

private:
    static inline PF_PiPL pipl_{};
};

// The six suites a drawn control uses, held for one command.
struct DrawingSuites {
    // Takes the six suites at once; the members give them back when the object goes out of scope,
    // in time for the check at the end of the command. Keep it local to the handler, or the suites
    // would count as not released.
    explicit DrawingSuites(const PF_PicaBasicSuite *basic)
        : customUI(basic), app(basic), draw(basic), supplier(basic), surface(basic), path(basic)
    {
    }
    SuiteHolder<PF_EffectCustomUISuite1> customUI;
    SuiteHolder<PF_AppSuite6> app;
    SuiteHolder<DRAWBOT_DrawbotSuite1> draw;
    SuiteHolder<DRAWBOT_SupplierSuite1> supplier;
    SuiteHolder<DRAWBOT_SurfaceSuite2> surface;
    SuiteHolder<DRAWBOT_PathSuite1> path;
};

PF_EventExtra *eventOf(void *extra)
{
    return static_cast<PF_EventExtra *>(extra);
}

TEST(CustomUI, EventsGoOnlyToARegisteredUIAndItsWindows)
{
    using Plugin = UIPlugin<60>;
    // Tags are not reused between the tests, since a flag changed here stays changed for that tag.
    Plugin::registerUI = false;
    auto unregistered = Plugin::setUp("QX_UI_Unregistered");
    EXPECT_FALSE(unregistered->registeredUI().has_value());
    EXPECT_THROW(unregistered->event({}), HostError);

    using EffectOnly = UIPlugin<61>;
    EffectOnly::events = PF_CustomEFlag_EFFECT;
    auto effect = EffectOnly::setUp("QX_UI_EffectOnly");
    ASSERT_TRUE(effect->registeredUI().has_value());
    EXPECT_EQ(effect->registeredUI()->events, PF_CustomEFlag_EFFECT);
    CustomUIEvent fromComp;
    fromComp.window = PF_Window_COMP;
    EXPECT_THROW(effect->event(fromComp), HostError);
    CustomUIEvent fromLayer;
    fromLayer.window = PF_Window_LAYER;
    EXPECT_THROW(effect->event(fromLayer), HostError);
    // A default event addresses the effect window, the one kind registered here, so it gets
    // through where the other two threw.
    const CommandRecord sent = effect->event({});
    EXPECT_EQ(sent.command, PF_Cmd_EVENT);
    EXPECT_TRUE(sent.clean()) << describe(sent);
}

TEST(CustomUI, RegisterUIIsTakenOnlyInParameterSetUpAndCanBeMadeToFail)
{
    using Plugin = UIPlugin<62>;
    auto effect = Plugin::setUp("QX_UI_Register");
    ASSERT_TRUE(effect->registeredUI().has_value());
    EXPECT_EQ(effect->registeredUI()->events, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT);

    // A failing registration: parameter set-up returns the error and the
    // effect has no UI afterwards.
    effect->injection().failRegisterUI(PF_Err_OUT_OF_MEMORY);
    // Parameter set-up may run again. The registration made in setUp is dropped, not kept, when
    // the new one fails.
    const CommandRecord failed = effect->paramsSetup();
    EXPECT_EQ(failed.returnCode, PF_Err_OUT_OF_MEMORY);
    EXPECT_FALSE(effect->registeredUI().has_value());

    // Outside parameter set-up the host refuses and reports it.
    effect->injection().clear();
    ASSERT_EQ(effect->paramsSetup().returnCode, PF_Err_NONE);
    Plugin::handler = [](PF_Cmd, PF_InData *in, void *) {
        PF_CustomUIInfo info{};
        return in->inter.register_ui(in->effect_ref, &info);
    };
    // A command that `entry` does not handle itself reaches the handler; this one is outside
    // parameter set-up, though the callback pointer is still there to be called.
    const CommandRecord late = effect->send(PF_Cmd_UPDATE_PARAMS_UI);
    EXPECT_EQ(late.returnCode, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_THAT(late.violations, ElementsAre(HasSubstr("register_ui outside parameter set-up")));
    Plugin::handler = nullptr;
}

TEST(CustomUI, TheEventExtraCarriesTheEventAndComesBackWithWhatThePluginWrote)
{
    using Plugin = UIPlugin<63>;
    auto effect = Plugin::setUp("QX_UI_Extra");
    PF_EventExtra seen{};
    PF_WindowType window = -1;
    Plugin::handler = [&](PF_Cmd cmd, PF_InData *, void *extra) {
        if (cmd != PF_Cmd_EVENT)
            return PF_Err_NONE;
        PF_EventExtra *event = eventOf(extra);
        // Copied before the writes below, so `seen` shows what the host sent and lastEventExtra()
        // what came back. The copy is shallow: the context belongs to the running event, so the
        // window type is read now.
        seen = *event;
        window = event->contextH->w_type;
        event->u.adjust_cursor.set_cursor = PF_Cursor_HAND_POINTER;
        event->evt_out_flags = PF_EO_HANDLED_EVENT;
        return PF_Err_NONE;
    };
    CustomUIEvent cursor;
    cursor.type = PF_Event_ADJUST_CURSOR;
    cursor.window = PF_Window_LAYER;
    cursor.area = PF_EA_PARAM_TITLE;
    // Left, top, right, bottom: 203 - 3 = 200 by 54 - 4 = 50, the size the control was given.
    cursor.frame = PF_LRect{3, 4, 203, 54};
    cursor.point = PF_Point{40, 21};
    const CommandRecord record = effect->event(cursor);
    EXPECT_TRUE(record.clean()) << describe(record);
    EXPECT_EQ(window, PF_Window_LAYER);
    EXPECT_EQ(seen.e_type, PF_Event_ADJUST_CURSOR);
    EXPECT_EQ(seen.effect_win.index, 1);
    EXPECT_EQ(seen.effect_win.area, PF_EA_PARAM_TITLE);
    EXPECT_EQ(seen.effect_win.current_frame.left, 3);
    EXPECT_EQ(seen.effect_win.current_frame.bottom, 54);
    EXPECT_EQ(seen.u.adjust_cursor.screen_point.h, 40);
    EXPECT_EQ(seen.u.adjust_cursor.set_cursor, PF_Cursor_NONE);
    EXPECT_EQ(seen.evt_out_flags, PF_EO_NONE);
    EXPECT_EQ(effect->lastEventExtra().u.adjust_cursor.set_cursor, PF_Cursor_HAND_POINTER);
    EXPECT_EQ(effect->lastEventExtra().evt_out_flags, PF_EO_HANDLED_EVENT);
    // The context ended with the event, so the host's stored copy no longer points to it.
    EXPECT_EQ(effect->lastEventExtra().contextH, nullptr);
    Plugin::handler = nullptr;
}

TEST(CustomUI, OnlyADrawEventHasADrawingAndOnlyWhileItRuns)
{
    using Plugin = UIPlugin<64>;
    auto effect = Plugin::setUp("QX_UI_Drawing");
    // Outlives the handler on purpose: the last command uses it after its drawing has ended.
    DRAWBOT_DrawRef kept = nullptr;
    PF_Err reference = -1;
    Plugin::handler = [&](PF_Cmd cmd, PF_InData *in, void *extra) {
        DrawingSuites suites(in->pica_basicP);
        if (cmd == PF_Cmd_EVENT) {
            reference = suites.customUI->PF_GetDrawingReference(eventOf(extra)->contextH, &kept);
        } else {
            // `extra` holds no event here, so this branch works with the reference kept from the
            // earlier event.
            DRAWBOT_SupplierRef supplier = nullptr;
            reference = suites.draw->GetSupplier(kept, &supplier);
        }
        return PF_Err_NONE;
    };

    CustomUIEvent click;
    click.type = PF_Event_DO_CLICK;
    const CommandRecord clicked = effect->event(click);
    EXPECT_EQ(reference, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_THAT(clicked.violations, ElementsAre(HasSubstr("no drawing")));

    // The default event is a draw event, which is what brings a drawing with it.
    const CommandRecord drawn = effect->event({});
    EXPECT_EQ(reference, PF_Err_NONE);
    EXPECT_NE(kept, nullptr);
    EXPECT_TRUE(drawn.clean()) << describe(drawn);

    // The drawing ended with its event.
    const CommandRecord later = effect->send(PF_Cmd_UPDATE_PARAMS_UI);
    EXPECT_EQ(reference, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_THAT(later.violations, ElementsAre(HasSubstr("unknown drawing reference")));
    Plugin::handler = nullptr;
}

TEST(CustomUI, EveryDrawingCallIsRecordedWithItsArguments)
{
    using Plugin = UIPlugin<65>;
    auto effect = Plugin::setUp("QX_UI_Record");
    // Application settings are shared by the process and are not restored here; a test that
    // depends on one has to set it first.
    Application::instance().setBackgroundColor(PF_App_Color{1, 2, 65535});
    Application::instance().setDefaultFontSize(9.5f);
    Plugin::handler = [](PF_Cmd, PF_InData *in, void *extra) {
        DrawingSuites s(in->pica_basicP);
        PF_App_Color background{};
        s.app->PF_AppGetBgColor(&background);
        DRAWBOT_DrawRef drawing = nullptr;
        s.customUI->PF_GetDrawingReference(eventOf(extra)->contextH, &drawing);
        DRAWBOT_SupplierRef supplier = nullptr;
        DRAWBOT_SurfaceRef surface = nullptr;
        s.draw->GetSupplier(drawing, &supplier);
        s.draw->GetSurface(drawing, &surface);
        DRAWBOT_PathRef path = nullptr;
        s.supplier->NewPath(supplier, &path);
        // The coordinates run from 1 to 14 without a repeat, so a swapped or dropped argument
        // changes the record.
        const DRAWBOT_RectF32 rect{1, 2, 3, 4};
        s.path->AddRect(path, &rect);
        s.path->MoveTo(path, 5, 6);
        s.path->LineTo(path, 7, 8);
        s.path->BezierTo(path, 9, 10, 11, 12, 13, 14);
        s.path->Close(path);
        DRAWBOT_BrushRef brush = nullptr;
        const DRAWBOT_ColorRGBA colour{0.25f, 0.5f, 0.75f, 1.0f};
        s.supplier->NewBrush(supplier, &colour, &brush);
        s.surface->FillPath(surface, brush, path, DRAWBOT_FillType_Winding);
        float size = 0;
        // The size comes from the host's setting and goes into the font; DrawString takes no size,
        // so the 9.5 in its record has to come from the font.
        s.supplier->GetDefaultFontSize(supplier, &size);
        DRAWBOT_FontRef font = nullptr;
        s.supplier->NewDefaultFont(supplier, size, &font);
        // "Aé" and a character beyond the 16-bit plane.
        const DRAWBOT_UTF16Char text[] = {u'A', 0x00E9, 0xD83D, 0xDE00, 0};
        const DRAWBOT_PointF32 origin{15, 16};
        s.surface->DrawString(surface, brush, font, text, &origin, DRAWBOT_TextAlignment_Left,
                              DRAWBOT_TextTruncation_End, 80);
        // Font, brush, path: the reverse of their creation, and the order that the numbering
        // checks at the end depend on.
        s.supplier->ReleaseObject(font);
        s.supplier->ReleaseObject(brush);
        s.supplier->ReleaseObject(path);
        return PF_Err_NONE;
    };
    const CommandRecord record = effect->event({});
    // Reset before the assertions, so that a fatal one cannot leave the handler installed.
    Plugin::handler = nullptr;
    EXPECT_TRUE(record.clean()) << describe(record);

    std::vector<std::string> functions;
    for (const DrawbotCall &call : record.drawing)
        functions.push_back(call.function);
    // Order and number are both fixed. Acquiring and releasing the suites does not appear, because
    // this log holds the calls made to the suites' own functions.
    EXPECT_THAT(functions, ElementsAre("PF_AppGetBgColor", "PF_GetDrawingReference", "GetSupplier", "GetSurface",
                                       "NewPath", "AddRect", "MoveTo", "LineTo", "BezierTo", "Close", "NewBrush",
                                       "FillPath", "GetDefaultFontSize", "NewDefaultFont", "DrawString",
                                       "ReleaseObject", "ReleaseObject", "ReleaseObject"));
    for (const DrawbotCall &call : record.drawing)
        EXPECT_EQ(call.result, PF_Err_NONE) << describe(call);

    EXPECT_EQ(record.drawing[0].appColor.blue, 65535);
    EXPECT_EQ(record.drawing[0].appColor.red, 1);

    const DrawbotCall fill = record.drawingCalls("FillPath").at(0);
    EXPECT_EQ(fill.colour.green, 0.5f);
    EXPECT_EQ(fill.fillType, DRAWBOT_FillType_Winding);
    // Rectangle, move, line, curve and close. The fill carries the path's contents, so they can be
    // read although the path itself was released in the same command.
    ASSERT_EQ(fill.path.size(), 5u);
    EXPECT_EQ(fill.path[0].kind, DrawbotSegment::Kind::Rect);
    EXPECT_EQ(fill.path[0].rect.height, 4.0f);
    EXPECT_EQ(fill.path[1].kind, DrawbotSegment::Kind::MoveTo);
    EXPECT_EQ(fill.path[1].points.at(0).y, 6.0f);
    EXPECT_EQ(fill.path[3].kind, DrawbotSegment::Kind::BezierTo);
    ASSERT_EQ(fill.path[3].points.size(), 3u);
    // The three points are (9, 10), (11, 12) and (13, 14), so the last x is 13.
    EXPECT_EQ(fill.path[3].points[2].x, 13.0f);
    EXPECT_EQ(fill.path[4].kind, DrawbotSegment::Kind::Close);

    EXPECT_EQ(record.drawingCalls("GetDefaultFontSize").at(0).fontSize, 9.5f);
    const DrawbotCall string = record.drawingCalls("DrawString").at(0);
    // The host turns UTF-16 into UTF-8: 0x00E9 becomes C3 A9, and the surrogates D83D DE00 join to
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes the four bytes F0 9F 98 80.
    EXPECT_EQ(string.text, "A\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(string.fontSize, 9.5f);
    EXPECT_EQ(string.colour.blue, 0.75f);
    EXPECT_EQ(string.origin.x, 15.0f);
    EXPECT_EQ(string.origin.y, 16.0f);
    EXPECT_EQ(string.alignment, DRAWBOT_TextAlignment_Left);
    EXPECT_EQ(string.truncation, DRAWBOT_TextTruncation_End);
    EXPECT_EQ(string.truncationWidth, 80.0f);
    // The record numbers objects in the order they were made.
    const unsigned path = record.drawingCalls("NewPath").at(0).object;
    const auto releases = record.drawingCalls("ReleaseObject");
    // With the path as n, the brush is n + 1 and the font n + 2; the first release names the font
    // and the third the path.
    EXPECT_EQ(record.drawingCalls("NewBrush").at(0).object, path + 1);
    EXPECT_EQ(releases[0].object, path + 2); // the font
    EXPECT_EQ(releases[2].object, path);
}

// Each misuse is answered with an error and reported; an object left
// behind is the command's imbalance.
TEST(CustomUI, MisuseAndLeftObjectsAreReported)
{
    using Plugin = UIPlugin<66>;
    auto effect = Plugin::setUp("QX_UI_Misuse");
    struct Case {
        const char *name;
        std::function<void(PF_InData *, PF_EventExtra *)> body;
        std::vector<std::string> imbalances;
        std::vector<std::string> violations;
    };
    // Wraps a case body in the calls it needs first: from context to drawing, then from drawing to
    // supplier and surface. The suites go back when it returns, so suite calls belong inside the
    // body; one case breaks this on purpose.
    auto withDrawing = [](PF_InData *in, PF_EventExtra *event, auto &&body) {
        DrawingSuites s(in->pica_basicP);
        DRAWBOT_DrawRef drawing = nullptr;
        DRAWBOT_SupplierRef supplier = nullptr;
        DRAWBOT_SurfaceRef surface = nullptr;
        s.customUI->PF_GetDrawingReference(event->contextH, &drawing);
        s.draw->GetSupplier(drawing, &supplier);
        s.draw->GetSurface(drawing, &surface);
        body(s, supplier, surface);
    };
    const std::vector<Case> cases = {
        {"BrushLeft",
         [&](PF_InData *in, PF_EventExtra *event) {
             withDrawing(in, event, [](DrawingSuites &s, DRAWBOT_SupplierRef supplier, DRAWBOT_SurfaceRef) {
                 const DRAWBOT_ColorRGBA colour{1, 1, 1, 1};
                 DRAWBOT_BrushRef brush = nullptr;
                 s.supplier->NewBrush(supplier, &colour, &brush);
             });
         },
         {"(brush) not released"},
         {}},
        {"ReleasedTwice",
         [&](PF_InData *in, PF_EventExtra *event) {
             withDrawing(in, event, [](DrawingSuites &s, DRAWBOT_SupplierRef supplier, DRAWBOT_SurfaceRef) {
                 DRAWBOT_PathRef path = nullptr;
                 s.supplier->NewPath(supplier, &path);
                 s.supplier->ReleaseObject(path);
                 // The first release settles the balance, so the second is a violation with no
                 // imbalance.
                 s.supplier->ReleaseObject(path);
             });
         },
         {},
         {"ReleaseObject: an object that is not live"}},
        {"FillWithAReleasedPath",
         [&](PF_InData *in, PF_EventExtra *event) {
             withDrawing(in, event, [](DrawingSuites &s, DRAWBOT_SupplierRef supplier, DRAWBOT_SurfaceRef surface) {
                 DRAWBOT_PathRef path = nullptr;
                 DRAWBOT_BrushRef brush = nullptr;
                 const DRAWBOT_ColorRGBA colour{1, 1, 1, 1};
                 s.supplier->NewPath(supplier, &path);
                 s.supplier->NewBrush(supplier, &colour, &brush);
                 s.supplier->ReleaseObject(path);
                 s.surface->FillPath(surface, brush, path, DRAWBOT_FillType_Winding);
                 // Released normally, so that the use of the dead path is the one thing reported.
                 s.supplier->ReleaseObject(brush);
             });
         },
         {},
         {"FillPath: a brush or path that is not live"}},
        {"ReleaseAfterItsSuite",
         [&](PF_InData *in, PF_EventExtra *event) {
             DRAWBOT_PathRef path = nullptr;
             const DRAWBOT_SupplierSuite1 *supplierSuite = nullptr;
             {
                 withDrawing(in, event, [&](DrawingSuites &s, DRAWBOT_SupplierRef supplier, DRAWBOT_SurfaceRef) {
                     // Keeps the bare table pointer past the holder that owns the suite; the table
                     // can still be called after the release.
                     supplierSuite = s.supplier.get();
                     s.supplier->NewPath(supplier, &path);
                 });
             }
             // Reported because the suite is no longer held, but the release still takes effect:
             // the case expects no path left behind.
             supplierSuite->ReleaseObject(path);
         },
         {},
         {"ReleaseObject called while the command holds no \"DRAWBOT Supplier Suite\" 1"}},
        {"TextNotTerminated",
         [&](PF_InData *in, PF_EventExtra *event) {
             withDrawing(in, event, [](DrawingSuites &s, DRAWBOT_SupplierRef supplier, DRAWBOT_SurfaceRef surface) {
                 DRAWBOT_BrushRef brush = nullptr;
                 DRAWBOT_FontRef font = nullptr;
                 const DRAWBOT_ColorRGBA colour{1, 1, 1, 1};
                 s.supplier->NewBrush(supplier, &colour, &brush);
                 s.supplier->NewDefaultFont(supplier, 10, &font);
                 // 5000 units without a zero. The host has to stop looking within that length, or
                 // it would read beyond the vector.
                 std::vector<DRAWBOT_UTF16Char> text(5000, u'x');
                 const DRAWBOT_PointF32 origin{0, 0};
                 s.surface->DrawString(surface, brush, font, text.data(), &origin, 0, 1, 80);
                 s.supplier->ReleaseObject(font);
                 s.supplier->ReleaseObject(brush);
             });
         },
         {},
         {"DrawString: text not terminated"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // `c` is held by reference, which suffices: the event runs within this round and the next
        // round replaces the handler.
        Plugin::handler = [&](PF_Cmd, PF_InData *in, void *extra) {
            c.body(in, eventOf(extra));
            return PF_Err_NONE;
        };
        const CommandRecord record = effect->event({});
        ASSERT_EQ(record.imbalances.size(), c.imbalances.size()) << describe(record);
        for (std::size_t i = 0; i < c.imbalances.size(); ++i)
            EXPECT_THAT(record.imbalances[i], HasSubstr(c.imbalances[i]));
        ASSERT_EQ(record.violations.size(), c.violations.size()) << describe(record);
        for (std::size_t i = 0; i < c.violations.size(); ++i)
            EXPECT_THAT(record.violations[i], HasSubstr(c.violations[i]));
    }
    Plugin::handler = nullptr;
}

TEST(CustomUI, AnInjectedFailureHitsTheKthCallOfItsFunctionOnce)
{
    using Plugin = UIPlugin<67>;
    auto effect = Plugin::setUp("QX_UI_Inject");
    std::vector<PF_Err> results;
    Plugin::handler = [&](PF_Cmd, PF_InData *in, void *extra) {
        DrawingSuites s(in->pica_basicP);
        DRAWBOT_DrawRef drawing = nullptr;
        DRAWBOT_SupplierRef supplier = nullptr;
        s.customUI->PF_GetDrawingReference(eventOf(extra)->contextH, &drawing);
        s.draw->GetSupplier(drawing, &supplier);
        const DRAWBOT_ColorRGBA colour{1, 1, 1, 1};
        for (int i = 0; i < 3; ++i) {
            DRAWBOT_BrushRef brush = nullptr;
            results.push_back(s.supplier->NewBrush(supplier, &colour, &brush));
            // A refused NewBrush leaves the reference null, so round two makes no release. The
            // second ReleaseObject therefore falls in round three, and the results run 0, 0, 77,
            // 0, 78.
            if (brush != nullptr)
                results.push_back(s.supplier->ReleaseObject(brush));
        }
        return PF_Err_NONE;
    };
    // The arguments are function, error and which call to fail, counted from 1 for each function
    // separately.
    effect->injection().failDrawingCall("NewBrush", 77, 2);
    effect->injection().failDrawingCall("ReleaseObject", 78, 2);
    const CommandRecord record = effect->event({});
    Plugin::handler = nullptr;
    // Brush 1 made and released; brush 2 refused; brush 3 made, its release
    // refused, so it stays and shows as left behind.
    EXPECT_THAT(results, ElementsAre(PF_Err_NONE, PF_Err_NONE, 77, PF_Err_NONE, 78));
    EXPECT_THAT(record.imbalances, ElementsAre(HasSubstr("(brush) not released")));
    // Injected failures are the host's own doing and do not count as misuse by the plug-in.
    EXPECT_THAT(record.violations, IsEmpty());
    EXPECT_EQ(record.drawingCalls("NewBrush").at(1).result, 77);
}

TEST(CustomUI, TheAppBackgroundIsTheApplicationsSetting)
{
    using Plugin = UIPlugin<68>;
    auto effect = Plugin::setUp("QX_UI_Background");
    PF_App_Color seen{};
    Plugin::handler = [&](PF_Cmd, PF_InData *in, void *) {
        // Default-constructed and then tried, so that a refused suite becomes an error code the
        // handler can return.
        SuiteHolder<PF_AppSuite6> app;
        if (const PF_Err err = app.tryAcquire(in->pica_basicP))
            return err;
        return app->PF_AppGetBgColor(&seen);
    };
    Application::instance().setBackgroundColor(PF_App_Color{65535, 65535, 65535});
    EXPECT_EQ(effect->event({}).returnCode, PF_Err_NONE);
    EXPECT_EQ(seen.red, 65535);
    EXPECT_EQ(seen.green, 65535);
    EXPECT_EQ(seen.blue, 65535);

    // Without a call number the first call fails; the handler returns its error, which becomes the
    // command's return code.
    effect->injection().failDrawingCall("PF_AppGetBgColor", 79);
    EXPECT_EQ(effect->event({}).returnCode, 79);
    // Refused at tryAcquire, so the colour function is not reached and the result is the
    // missing-suite error.
    effect->injection().refuseSuite(kPFAppSuite);
    EXPECT_EQ(effect->event({}).returnCode, A_Err_MISSING_SUITE);
    Plugin::handler = nullptr;
}

} // namespace
} // namespace Orvyn::Host
