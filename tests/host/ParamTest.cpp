// The parameter model: what add_param leaves with the host, the values a
// checkout hands out, and the failures a test can inject into both.
#include "ProbeSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Orvyn::Host {
namespace {

using Testing::Op;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::runScript;
using Testing::setUpProbe;

// Converts to 16.16 fixed point, where 65536 is 1.0. The cast cuts off toward zero, which is
// harmless for values that fit exactly, such as 12.75 = 835584. A value like 0.33 would become
// 21626, so the rounding test further down writes its numbers out.
constexpr PF_Fixed fixed(double value)
{
    return static_cast<PF_Fixed>(value * 65536.0);
}

struct Declared {
    PF_ParamIndex index;
    PF_ParamType type;
    const char *name;
    A_long id;
    PF_ParamUIFlags uiFlags;
};

TEST(Params, EveryParameterIsKeptAsDeclared)
{
    auto probe = setUpProbe();
    const ParamModel &params = probe->params();
    // The count includes the input layer at index 0, which the host puts there without an
    // add_param call. It is checked first because the loop looks entries up by index.
    ASSERT_EQ(params.size(), std::size_t(PROBE_PARAM_COUNT));
    // Logo and Secret share the id 11, and both must be kept. An id therefore can't be used to
    // find a parameter; the index can.
    const Declared declared[] = {
        {0, PF_Param_LAYER, "Input", 0, 0},
        {PROBE_P_AMOUNT, PF_Param_SLIDER, "Amount", 1, 0},
        {PROBE_P_RADIUS, PF_Param_FIX_SLIDER, "Radius", 2, 0},
        {PROBE_P_GAIN, PF_Param_FLOAT_SLIDER, "Gain", 3, 0},
        {PROBE_P_ANGLE, PF_Param_ANGLE, "Angle", 4, 0},
        {PROBE_P_ENABLE, PF_Param_CHECKBOX, "", 5, 0},
        {PROBE_P_TINT, PF_Param_COLOR, "Tint", 6, 0},
        {PROBE_P_CENTRE, PF_Param_POINT, "Centre", 7, 0},
        {PROBE_P_MODE, PF_Param_POPUP, "Mode", 8, 0},
        {PROBE_P_MATTE, PF_Param_LAYER, "Matte", 9, 0},
        {PROBE_P_ADVANCED, PF_Param_GROUP_START, "Advanced", 10, 0},
        {PROBE_P_LOGO, PF_Param_NO_DATA, "Logo", 11, PF_PUI_CONTROL},
        {PROBE_P_SECRET, PF_Param_SLIDER, "Secret", 11, PF_PUI_INVISIBLE}, // the id again
        {PROBE_P_END, PF_Param_GROUP_END, "", 12, 0},
    };
    for (const Declared &d : declared) {
        const ParamEntry &entry = params.at(d.index);
        EXPECT_EQ(entry.type(), d.type) << d.index;
        EXPECT_EQ(entry.name(), d.name) << d.index;
        EXPECT_EQ(entry.id(), d.id) << d.index;
        EXPECT_EQ(entry.declared().ui_flags, d.uiFlags) << d.index;
    }
    const PF_ParamDef &logo = params.at(PROBE_P_LOGO).declared();
    EXPECT_EQ(logo.flags, 0x46);
    EXPECT_EQ(logo.ui_width, 200);
    EXPECT_EQ(logo.ui_height, 50);
    // Ranges and defaults outside them stay as declared.
    const PF_SliderDef &amount = params.at(PROBE_P_AMOUNT).declared().u.sd;
    EXPECT_EQ(amount.valid_min, -100);
    EXPECT_EQ(amount.valid_max, 100);
    // The default lies above valid_max and is neither refused nor clamped. The checkout test below
    // sees the same 150 handed out.
    EXPECT_EQ(amount.default_value, 150);
    EXPECT_FLOAT_EQ(params.at(PROBE_P_GAIN).declared().u.fs_d.curve_tolerance, 0.05f);
    EXPECT_EQ(params.at(PROBE_P_RADIUS).declared().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
}

TEST(Params, StringsAreTheHostsOwnCopies)
{
    // The probe overwrites its name, pop-up and label buffers right after
    // each add_param.
    auto probe = setUpProbe();
    const ParamModel &params = probe->params();
    const ParamEntry &mode = params.at(PROBE_P_MODE);
    // Shows that the text was copied during add_param: a kept pointer would now show what the
    // probe wrote over its buffer.
    EXPECT_STREQ(mode.declared().u.pd.names, "One|Two|Three|Four");
    // The items come from splitting the names at each bar, and the smaller num_choices does not
    // shorten the list.
    EXPECT_THAT(mode.popupItems(), ElementsAre("One", "Two", "Three", "Four"));
    EXPECT_EQ(mode.declared().u.pd.num_choices, 3); // fewer choices than names, as declared
    const ParamEntry &enable = params.at(PROBE_P_ENABLE);
    // The label is optional because a plug-in may leave the pointer null; it must be present
    // before it is read.
    ASSERT_TRUE(enable.checkboxLabel().has_value());
    EXPECT_EQ(*enable.checkboxLabel(), "Enable glow");
    EXPECT_STREQ(enable.declared().u.bd.label, "Enable glow");
    EXPECT_EQ(params.at(PROBE_P_AMOUNT).name(), "Amount");
}

// What the probe should report for one checkout. The meaning of the two numbers depends on the
// type: for a layer, whether it has pixels and its width; for a point, x and y; for a colour, the
// channels packed as alpha, red, green, blue; for a float slider, the value in thousandths, so 500
// is 0.5.
struct CheckedOut {
    PF_ParamIndex index;
    PF_ParamType type;
    long long first;
    long long second;
};

TEST(Params, ACheckoutHandsOutTheCurrentValueOfEveryType)
{
    auto probe = setUpProbe();
    World input(8, 6, PF_PixelFormat_ARGB32);
    // The host is given a pointer, so the world has to stay alive while the scripts run.
    probe->setInputLayer(&input);
    const CheckedOut expected[] = {
        {0, PF_Param_LAYER, 1, 8},
        {PROBE_P_AMOUNT, PF_Param_SLIDER, 150, 0}, // the default, not clamped
        {PROBE_P_RADIUS, PF_Param_FIX_SLIDER, fixed(12.75), 0},
        {PROBE_P_GAIN, PF_Param_FLOAT_SLIDER, 500, 0},
        {PROBE_P_ANGLE, PF_Param_ANGLE, fixed(-90.5), 0},
        {PROBE_P_ENABLE, PF_Param_CHECKBOX, 1, 0},
        {PROBE_P_TINT, PF_Param_COLOR, 0xFFFF8000, 0},
        {PROBE_P_CENTRE, PF_Param_POINT, fixed(320), fixed(120)}, // 50% and 25% of 640 x 480
        {PROBE_P_MODE, PF_Param_POPUP, 2, 0},
        {PROBE_P_MATTE, PF_Param_LAYER, 0, 0}, // none: no pixels
    };
    std::vector<ProbeOp> ops;
    // Each checkout is followed by its checkin, so slot 0 is free again for the next parameter.
    // The checkout of entry i therefore sits at ops[2 * i]: entry 3 is ops[6], and its checkin is
    // ops[7].
    for (const CheckedOut &c : expected) {
        ops.push_back(Op(PROBE_CHECKOUT).index(c.index).slot(0));
        ops.push_back(Op(PROBE_CHECKIN).slot(0));
    }
    // Runs the operations inside the plug-in and leaves their results in ops, which the loop below
    // reads.
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_TRUE(record.clean()) << describe(record);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ProbeOp &op = ops[2 * i];
        EXPECT_EQ(op.result, PF_Err_NONE) << expected[i].index;
        // For a checkout, value holds the type of the parameter that was handed out.
        EXPECT_EQ(op.value, expected[i].type) << expected[i].index;
        EXPECT_EQ(op.first, expected[i].first) << expected[i].index;
        EXPECT_EQ(op.second, expected[i].second) << expected[i].index;
    }
}

TEST(Params, ValuesSetByATestAreHandedOutUnchanged)
{
    auto probe = setUpProbe();
    ParamModel &params = probe->params();
    params.setSlider(PROBE_P_AMOUNT, -1000); // beyond every range: the host does not clamp
    params.setFixedSlider(PROBE_P_RADIUS, fixed(-0.5));
    params.setFloatSlider(PROBE_P_GAIN, -2.7);
    params.setAngle(PROBE_P_ANGLE, fixed(720));
    params.setCheckbox(PROBE_P_ENABLE, false);
    // The order is alpha, red, green, blue, so this arrives packed as 0x80FF0040.
    params.setColor(PROBE_P_TINT, PF_Pixel{128, 255, 0, 64});
    params.setPoint(PROBE_P_CENTRE, fixed(100.5), fixed(20.25));
    // The fourth item lies beyond the three choices the pop-up declares, and it is still handed
    // out.
    params.setPopup(PROBE_P_MODE, 4);
    // Matte now stands for the input layer, so its checkout must report pixels and the input's
    // width of 5, where the default reported none.
    params.setLayer(PROBE_P_MATTE, LayerChoice::Input);
    World input(5, 3, PF_PixelFormat_ARGB32);
    probe->setInputLayer(&input);
    const CheckedOut expected[] = {
        {PROBE_P_AMOUNT, PF_Param_SLIDER, -1000, 0},
        {PROBE_P_RADIUS, PF_Param_FIX_SLIDER, fixed(-0.5), 0},
        {PROBE_P_GAIN, PF_Param_FLOAT_SLIDER, -2700, 0},
        {PROBE_P_ANGLE, PF_Param_ANGLE, fixed(720), 0},
        {PROBE_P_ENABLE, PF_Param_CHECKBOX, 0, 0},
        {PROBE_P_TINT, PF_Param_COLOR, 0x80FF0040, 0},
        {PROBE_P_CENTRE, PF_Param_POINT, fixed(100.5), fixed(20.25)},
        {PROBE_P_MODE, PF_Param_POPUP, 4, 0},
        {PROBE_P_MATTE, PF_Param_LAYER, 1, 5},
    };
    std::vector<ProbeOp> ops;
    for (const CheckedOut &c : expected) {
        ops.push_back(Op(PROBE_CHECKOUT).index(c.index).slot(0));
        ops.push_back(Op(PROBE_CHECKIN).slot(0));
    }
    runScript(*probe, ops);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ops[2 * i].first, expected[i].first) << expected[i].index;
        EXPECT_EQ(ops[2 * i].second, expected[i].second) << expected[i].index;
    }
}

TEST(Params, SettersRefuseAnotherTypeOrIndex)
{
    auto probe = setUpProbe();
    ParamModel &params = probe->params();
    // The setter must match the declared type exactly: a fixed-point slider does not accept a
    // plain slider value.
    EXPECT_THROW(params.setSlider(PROBE_P_RADIUS, 1), HostError);
    EXPECT_THROW(params.setPopup(PROBE_P_AMOUNT, 1), HostError);
    // PROBE_PARAM_COUNT is one past the last index, so this and the -1 below test both ends of the
    // range.
    EXPECT_THROW(params.setSlider(PROBE_PARAM_COUNT, 1), HostError);
    EXPECT_THROW(params.setSlider(-1, 1), HostError);
    EXPECT_THROW(params.at(99), HostError);
}

TEST(Params, PointDefaultsFollowTheLayerUntilAPointIsSet)
{
    auto probe = setUpProbe();
    // One script serves all the steps: each run overwrites the results of the one before.
    std::vector<ProbeOp> ops = {Op(PROBE_CHECKOUT).index(PROBE_P_CENTRE).slot(0),
                                Op(PROBE_CHECKIN).slot(0)};
    probe->setLayerSize(1001, 3);
    runScript(*probe, ops);
    EXPECT_EQ(ops[0].first, fixed(500.5)); // 50% of 1001
    EXPECT_EQ(ops[0].second, fixed(0.75)); // 25% of 3

    // Point values are full-resolution layer pixels at any downsample.
    probe->setDownsample({1, 2}, {1, 2});
    runScript(*probe, ops);
    EXPECT_EQ(ops[0].first, fixed(500.5));

    // From here the layer size no longer matters. At 20 x 20 the default would be 10 and 5, but
    // the point that was set stays.
    probe->params().setPoint(PROBE_P_CENTRE, fixed(7), fixed(9));
    probe->setLayerSize(20, 20);
    runScript(*probe, ops);
    EXPECT_EQ(ops[0].first, fixed(7));
    EXPECT_EQ(ops[0].second, fixed(9));
}

TEST(Params, PointDefaultsRoundToTheNearest16_16Step)
{
    ParamModel model;
    PF_ParamDef point{};
    point.param_type = PF_Param_POINT;
    // Point defaults are percentages in 16.16, so 33 << 16 means 33.0. Cutting 21626.88 off would
    // give 21626; rounding gives 21627.
    point.u.td.x_default = 33 << 16;  // 33% of 1 pixel = 0.33 = 21626.88 / 65536
    // The negative side must round away from zero here: -21626.88 is nearest to -21627, while
    // adding a half and cutting off would give -21626. The shift is done before the sign because
    // shifting a negative number left was undefined before C++20.
    point.u.td.y_default = -(33 << 16);
    model.add(point);
    model.setLayerSize(1, 1);
    // A new model already holds the input layer at 0, so the first parameter added is 1.
    const PF_ParamDef value = model.valueAt(1, CommandTime{});
    EXPECT_EQ(value.u.td.x_value, 21627);
    EXPECT_EQ(value.u.td.y_value, -21627);
}

TEST(Params, AValueMayDependOnTime)
{
    auto probe = setUpProbe();
    // The function changes the definition that is about to be handed out, using the time of the
    // command. Multiplying by 15.0 first keeps the division in floating point: frame 12 at 24 per
    // second gives 7.5 degrees, where 12 / 24 in integers would give 0.
    probe->params().setValueAtTime(PROBE_P_ANGLE, [](PF_ParamDef &def, const CommandTime &time) {
        def.u.ad.value = fixed(15.0 * time.time / time.scale);
    });
    std::vector<ProbeOp> ops = {Op(PROBE_CHECKOUT).index(PROBE_P_ANGLE).slot(0),
                                Op(PROBE_CHECKIN).slot(0)};
    for (A_long frame : {0, 12, 48}) {
        probe->setTime(CommandTime{frame, 1, 24});
        runScript(*probe, ops);
        EXPECT_EQ(ops[0].first, fixed(15.0 * frame / 24)) << frame;
    }
    // An empty function takes the override away, and the declared default of -90.5 returns.
    probe->params().setValueAtTime(PROBE_P_ANGLE, {});
    runScript(*probe, ops);
    EXPECT_EQ(ops[0].first, fixed(-90.5));
}

TEST(Params, HiddenFlagStartsFromTheInvisibleUIFlag)
{
    auto probe = setUpProbe();
    // Walks through all parameters, so that a hidden flag on any other than Secret is caught too.
    for (PF_ParamIndex i = 0; i < PROBE_PARAM_COUNT; ++i)
        EXPECT_EQ(probe->params().at(i).hidden(), i == PROBE_P_SECRET) << i;
}

TEST(Params, AnInjectedCheckoutFailureReachesThePluginAndLeavesNothingOut)
{
    auto probe = setUpProbe();
    // The failure is tied to one index, so the checkout of Radius in the same command still works.
    probe->injection().failCheckout(PROBE_P_AMOUNT, PF_Err_OUT_OF_MEMORY);
    // Amount gets no checkin: its checkout fails, so the plug-in holds nothing to give back.
    // Radius uses another slot and is paired as usual.
    std::vector<ProbeOp> ops = {Op(PROBE_CHECKOUT).index(PROBE_P_AMOUNT).slot(0),
                                Op(PROBE_CHECKOUT).index(PROBE_P_RADIUS).slot(1),
                                Op(PROBE_CHECKIN).slot(1)};
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_EQ(ops[0].result, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(ops[1].result, PF_Err_NONE);
    // An injected failure is the host's doing and does not count against the plug-in, so the
    // record stays clean.
    EXPECT_TRUE(record.clean()) << describe(record);
    EXPECT_EQ(probe->outstandingCheckouts(), 0u);
}

TEST(Params, CheckoutOfAnIndexOutOfRangeIsRefused)
{
    auto probe = setUpProbe();
    std::vector<ProbeOp> ops = {Op(PROBE_CHECKOUT).index(PROBE_PARAM_COUNT).slot(0),
                                Op(PROBE_CHECKOUT).index(-1).slot(0)};
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_EQ(ops[0].result, PF_Err_INVALID_INDEX);
    EXPECT_EQ(ops[1].result, PF_Err_INVALID_INDEX);
    // A refused checkout hands nothing out, so the command is balanced although the script holds
    // no checkin.
    EXPECT_TRUE(record.balanced()) << describe(record);
}

TEST(Params, AddParamFailingAtCallKStopsTheSetupWithThatError)
{
    auto probe = setUpProbe();
    // Calls are counted from 1. The values cover the first call, one in the middle and the last,
    // which is PROBE_PARAM_COUNT - 1 because the input layer needs no call.
    for (int k : {1, 5, PROBE_PARAM_COUNT - 1}) {
        probe->injection().failAddParamAt(k, PF_Err_OUT_OF_MEMORY);
        // The setup is run again on the same effect, so each run must start with an empty list;
        // otherwise the sizes below would add up from one k to the next.
        const CommandRecord record = probe->paramsSetup();
        EXPECT_EQ(record.returnCode, PF_Err_OUT_OF_MEMORY) << k;
        // The plug-in made no call after the failing one.
        EXPECT_EQ(record.countCalls("add_param"), std::size_t(k)) << k;
        // rfind with position 0 is a "starts with" test: it gives 0 when the last call is an
        // add_param, and npos otherwise.
        EXPECT_EQ(record.calls.back().rfind("add_param", 0), 0u) << k;
        // The failing call adds nothing. With k = 5, four parameters were added before it, and the
        // input layer makes five.
        EXPECT_EQ(probe->params().size(), std::size_t(k)) << k; // the input layer and k - 1 more
        EXPECT_TRUE(record.balanced()) << describe(record);
    }
    // Call 0 does not exist, so this switches the injection off, and the same effect can then be
    // set up in full.
    probe->injection().failAddParamAt(0);
    EXPECT_EQ(probe->paramsSetup().returnCode, PF_Err_NONE);
    EXPECT_EQ(probe->params().size(), std::size_t(PROBE_PARAM_COUNT));
}

TEST(Params, ANumParamsThatDisagreesWithTheParametersAddedIsAViolation)
{
    ProbeConfig config{};
    // Makes the probe report one parameter fewer than it has: 14 - 1 = 13.
    config.numParamsDelta = -1;
    // Built by hand instead of with setUpProbe(), because the configuration has to be in place
    // before the setup commands run.
    Effect probe(Testing::probeLibrary());
    Testing::configure(probe, config);
    probe.globalSetup();
    const CommandRecord record = probe.paramsSetup();
    // The command itself succeeds. The mismatch is the host's finding and appears among the
    // violations.
    EXPECT_EQ(record.returnCode, PF_Err_NONE);
    ASSERT_EQ(record.violations.size(), 1u);
    EXPECT_EQ(record.violations[0], "num_params 13 but 14 parameters including the input layer were added");
}

TEST(Params, ANameNotTerminatedInItsFieldIsCutAndReported)
{
    ParamModel model;
    PF_ParamDef def{};
    def.param_type = PF_Param_SLIDER;
    // Fills the whole field and leaves no terminator, so reading it as a plain C string would run
    // on into the next field.
    std::memset(def.name, 'n', sizeof def.name);
    // add() does not refuse such a parameter: it returns a warning and still adds it, at index 1.
    const auto warnings = model.add(def);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("not terminated"));
    EXPECT_EQ(model.at(1).name(), std::string(PF_MAX_PARAM_NAME_LEN, 'n'));
}

TEST(Params, NullStringsStayNull)
{
    ParamModel model;
    PF_ParamDef popup{};
    popup.param_type = PF_Param_POPUP;
    PF_ParamDef box{};
    box.param_type = PF_Param_CHECKBOX;
    // Both definitions are zero-initialised, so their text pointers are null. A std::string can't
    // be built from a null pointer, so the model has to test for it when it copies the strings.
    model.add(popup);
    model.add(box);
    EXPECT_EQ(model.at(1).declared().u.pd.names, nullptr);
    EXPECT_TRUE(model.at(1).popupItems().empty());
    // No value, as opposed to an empty text: a missing label can be told from one the plug-in left
    // blank.
    EXPECT_FALSE(model.at(2).checkboxLabel().has_value());
    EXPECT_EQ(model.at(2).declared().u.bd.label, nullptr);
}

} // namespace
} // namespace Orvyn::Host
