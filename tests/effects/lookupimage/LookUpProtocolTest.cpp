// "QX Look Up Image" through the host's commands: what it declares, about,
// the supervised pop-up, and checkouts and pixels the host refuses.
#include "EffectSession.hpp"
#include "LookUpTables.hpp"
#include "ReadBackWithoutHostMemory.hpp"
#include "TestImages.hpp"

#include <cstring>
#include <string>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::World;

TEST(LookUpProtocol, AboutNamesTheEffect)
{
    EffectSession session("QX Look Up Image");
    const CommandRecord about = session.effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Look Up Image v1.0\rQX Look Up Image");
    EXPECT_EQ(session.effect().pipl().matchName, "QX_Look_Up_Image");
    EXPECT_EQ(session.effect().pipl().version, 0x80001u);
}

// What saved projects hold. The pop-up declares one choice but names two,
// and is supervised, cannot vary over time and cannot interpolate.
TEST(LookUpProtocol, DeclaresTheParametersSavedProjectsKnow)
{
    EffectSession session("QX Look Up Image");
    const Host::ParamModel &params = session.params();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(session.effect().lastOutData().num_params, 4);
    for (PF_ParamIndex i = 1; i <= 3; ++i) {
        EXPECT_EQ(params.at(i).id(), i);
        EXPECT_EQ(params.at(i).declared().ui_flags, PF_PUI_NONE);
    }

    const Host::ParamEntry &type = params.at(kLookUpType);
    EXPECT_EQ(type.name(), "Look Up Type");
    ASSERT_EQ(type.type(), PF_Param_POPUP);
    EXPECT_EQ(type.declared().flags, 0x46);
    EXPECT_EQ(type.declared().u.pd.num_choices, 1);
    EXPECT_EQ(type.declared().u.pd.default_value, 1);
    EXPECT_EQ(type.declared().u.pd.value, 1);
    EXPECT_EQ(type.popupItems(), (std::vector<std::string>{"8x8", "4x4"}));

    const Host::ParamEntry &layer = params.at(kLookUpLayer);
    EXPECT_EQ(layer.name(), "Look Up Layer");
    ASSERT_EQ(layer.type(), PF_Param_LAYER);
    EXPECT_EQ(layer.declared().flags, PF_ParamFlag_NONE);
    EXPECT_EQ(layer.declared().u.ld.default_layer, PF_LayerDefault_NONE);

    const Host::ParamEntry &intensity = params.at(kIntensity);
    EXPECT_EQ(intensity.name(), "Intensity");
    ASSERT_EQ(intensity.type(), PF_Param_FLOAT_SLIDER);
    EXPECT_EQ(intensity.declared().flags, PF_ParamFlag_NONE);
    const PF_FloatSliderDef &s = intensity.declared().u.fs_d;
    EXPECT_EQ(s.valid_min, 0);
    EXPECT_EQ(s.valid_max, 100);
    EXPECT_EQ(s.slider_min, 0);
    EXPECT_EQ(s.slider_max, 100);
    EXPECT_EQ(s.default_value, 100);
    EXPECT_EQ(s.value, 100);
    EXPECT_EQ(s.precision, 1);
    EXPECT_EQ(s.display_flags, PF_ValueDisplayFlag_NONE);
    EXPECT_FLOAT_EQ(s.curve_tolerance, 0.05f);
}

// The host tells the effect of a change to the supervised pop-up; there is
// nothing to do about it.
TEST(LookUpProtocol, AChangedTypeIsAnsweredWithZero)
{
    EffectSession session("QX Look Up Image");
    auto record = session.effect().userChanges(kLookUpType, [](Host::ParamModel &m) { m.setPopup(kLookUpType, 2); });
    ASSERT_TRUE(record.has_value());
    EXPECT_COMMAND(*record, PF_Err_NONE);
    EXPECT_TRUE(record->calls.empty()) << Host::describe(*record);
}

// The table, "Intensity" and "Look Up Type" are checked out in that order.
// A refused checkout does not stop the render: what was read before it is
// used, it and what follows keep what the renderer last had (a refused
// table is no table), and the command returns the host's error with only
// what was checked out checked in.
TEST(LookUpProtocol, RefusedCheckoutsStillRenderAndReturnTheError)
{
    auto input = colourRampWorld();
    auto before = makeTable(kTable8x8, curveMap);
    auto after = makeTable(kTable4x4, invertMap);
    auto identity = [](const StraightColour &in, int, int) { return in; };
    struct Case {
        const char *what;
        PF_ParamIndex refused;
        std::size_t checkouts;
        PixelModel model;
    } cases[] = {
        {"table refused: no table", kLookUpLayer, 1, identity},
        // The new table is read with the type and intensity of before: the
        // 8x8 program over a 64 x 64 image, as the model does it too.
        {"intensity refused", kIntensity, 2, lookUpModel(*after, kTable8x8, 1.0)},
        {"type refused", kLookUpType, 3, lookUpModel(*after, kTable8x8, 0.4)},
    };
    EffectSession session("QX Look Up Image");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The renderer last had the 8x8 table at full intensity.
        session.params().setLayerImage(kLookUpLayer, *before);
        session.params().setPopup(kLookUpType, 1);
        session.params().setFloatSlider(kIntensity, 100.0);
        EXPECT_TRUE(matchesModel(*input, *renderClean(session, *input), lookUpModel(*before, kTable8x8, 1.0)));

        session.params().setLayerImage(kLookUpLayer, *after);
        session.params().setPopup(kLookUpType, 2);
        session.params().setFloatSlider(kIntensity, 40.0);
        session.effect().injection().failCheckout(c.refused, PF_Err_OUT_OF_MEMORY);
        World output(input->width(), input->height(), PF_PixelFormat_ARGB32);
        const CommandRecord record = session.render(*input, output);
        EXPECT_COMMAND(record, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(record.countCalls("checkout_param"), c.checkouts) << Host::describe(record);
        EXPECT_EQ(record.countCalls("checkin_param"), c.checkouts - 1) << Host::describe(record);
        EXPECT_TRUE(matchesModel(*input, output, c.model));

        // Handed out again, everything is read.
        session.effect().injection().clear();
        EXPECT_TRUE(matchesModel(*input, *renderClean(session, *input), lookUpModel(*after, kTable4x4, 0.4)));
    }
}

// A table whose pixels the host will not hand over ends the command with
// 516, the layer checked back in and nothing written past the output; the
// next render, with the pixels back, is whole.
TEST(LookUpProtocol, RefusedTablePixelsEndTheCommand)
{
    EffectSession session("QX Look Up Image");
    auto input = colourRampWorld();
    auto table = makeTable(kTable8x8, invertMap);
    session.params().setLayerImage(kLookUpLayer, *table);
    session.effect().injection().refuseLayerPixels(kLookUpLayer, PF_Err_OUT_OF_MEMORY);
    World output(input->width(), input->height(), PF_PixelFormat_ARGB32);
    const CommandRecord record = session.render(*input, output);
    EXPECT_COMMAND(record, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(record.countCalls("checkout_param"), 1u) << Host::describe(record);
    EXPECT_EQ(record.countCalls("checkin_param"), 1u) << Host::describe(record);

    session.effect().injection().clear();
    auto whole = renderClean(session, *input);
    EXPECT_TRUE(matchesModel(*input, *whole, lookUpModel(*table, kTable8x8, 1.0)));
}

// A host with no memory to give for the read-back still gets the whole
// frame: 8-bit pixels go straight into the output world.
TEST(LookUpProtocol, TheReadBackNeedsNoHostMemory)
{
    EffectSession session("QX Look Up Image");
    auto input = colourRampWorld();
    auto table = makeTable(kTable8x8, curveMap);
    session.params().setLayerImage(kLookUpLayer, *table);
    session.params().setFloatSlider(kIntensity, 60.0);
    expectReadBackWithoutHostMemory(session, *input, lookUpModel(*table, kTable8x8, 0.6));
}

} // namespace
} // namespace Orvyn::Testing
