// The three colour plug-ins through the host's commands: what they declare,
// about, the smart pre-render's rectangles, a plain render they do not
// take, checkouts the host refuses, and worlds it does not hand out.
#include "HostRecords.hpp"
#include "ColourPlugins.hpp"
#include "TestImages.hpp"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::PixelValue;
using Host::CommandTime;
using Host::World;

class ColourProtocol : public ::testing::TestWithParam<const ColourPlugin *> {
protected:
    const ColourPlugin &plugin() const { return *GetParam(); }
};

// ---- Declarations --------------------------------------------------------

struct DeclaredSlider {
    const char *name;
    double validMin, validMax, defaultValue;
    A_short precision;
};

std::vector<DeclaredSlider> declaredSliders(const ColourPlugin &plugin)
{
    if (&plugin == &gammaPlugin())
        return {{"Gamma Value", 0, 4, 1, 1}};
    if (&plugin == &contrastPlugin())
        return {{"Contrast Value", 0, 10, 1, 2}, {"Brightness Value", -100, 100, 0, 1}};
    return {{"Hue Value", 0, 360, 0, 1}, {"Saturation", 0, 2, 1, 2}};
}

// What saved projects hold: names, ids, ranges, defaults, in index order.
TEST_P(ColourProtocol, DeclaresItsSlidersAsSavedProjectsKnowThem)
{
    EffectSession session(plugin().name);
    const std::vector<DeclaredSlider> sliders = declaredSliders(plugin());
    const Host::ParamModel &params = session.params();
    ASSERT_EQ(params.size(), sliders.size() + 1);
    EXPECT_EQ(session.effect().lastOutData().num_params, static_cast<A_long>(sliders.size() + 1));
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        const DeclaredSlider &want = sliders[i];
        SCOPED_TRACE(want.name);
        const Host::ParamEntry &entry = params.at(static_cast<PF_ParamIndex>(i + 1));
        const PF_ParamDef &def = entry.declared();
        EXPECT_EQ(entry.name(), want.name);
        EXPECT_EQ(entry.type(), PF_Param_FLOAT_SLIDER);
        EXPECT_EQ(entry.id(), static_cast<A_long>(i + 1));
        EXPECT_EQ(def.flags, PF_ParamFlag_NONE);
        EXPECT_EQ(def.ui_flags, PF_PUI_NONE);
        const PF_FloatSliderDef &s = def.u.fs_d;
        EXPECT_EQ(s.valid_min, want.validMin);
        EXPECT_EQ(s.valid_max, want.validMax);
        EXPECT_EQ(s.slider_min, want.validMin);
        EXPECT_EQ(s.slider_max, want.validMax);
        EXPECT_EQ(s.default_value, want.defaultValue);
        EXPECT_EQ(s.value, want.defaultValue);
        EXPECT_EQ(s.precision, want.precision);
        EXPECT_EQ(s.display_flags, PF_ValueDisplayFlag_NONE);
        EXPECT_FLOAT_EQ(s.curve_tolerance, 0.05f);
        EXPECT_EQ(plugin().defaults.at(i), want.defaultValue);
    }
}

TEST_P(ColourProtocol, AboutNamesTheEffectAndFailsWithoutTheAnsiSuite)
{
    EffectSession session(plugin().name);
    const CommandRecord about = session.effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, std::string(plugin().name) + " v1.0\r" + plugin().name);

    session.effect().injection().refuseSuite("PF ANSI Suite");
    const CommandRecord refused = session.effect().about();
    EXPECT_COMMAND(refused, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(refused.returnMessage, "");
}

// ---- Smart pre-render ----------------------------------------------------

// Through the host: the input is checked out for the request, unchanged,
// at the current time, and both rectangles (empty when the command starts)
// become what the checkout can fill.
TEST_P(ColourProtocol, PreRenderReportsWhatTheInputFills)
{
    EffectSession session(plugin().name);
    session.effect().setTime(CommandTime{48, 2, 24});
    World input(20, 10, PF_PixelFormat_ARGB32);
    struct Case {
        const char *what;
        PF_LRect request, result;
    } cases[] = {
        {"the whole layer", {0, 0, 20, 10}, {0, 0, 20, 10}},
        {"a part of it", {5, 2, 40, 8}, {5, 2, 20, 8}},
        {"outside it", {30, 20, 40, 30}, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PF_RenderRequest request{c.request, 0xF, 0};
        EXPECT_COMMAND(session.effect().smartPreRender(input, &request), PF_Err_NONE);
        EXPECT_EQ(session.effect().lastPreRenderOutput().result_rect, c.result);
        EXPECT_EQ(session.effect().lastPreRenderOutput().max_result_rect, (PF_LRect{0, 0, 20, 10}));
        ASSERT_EQ(session.effect().layerCheckouts().size(), 1u);
        const auto &checkout = session.effect().layerCheckouts().at(0);
        EXPECT_EQ(checkout.index, 0);
        EXPECT_EQ(checkout.request.rect, c.request);
        EXPECT_EQ(checkout.time.time, 48);
        EXPECT_EQ(checkout.time.step, 2);
        EXPECT_EQ(checkout.time.scale, 24u);
    }
}

// A host whose rectangles do not start empty: each grows to enclose what
// the input fills, and an input that fills nothing leaves it as it was.
struct FakeLayerCheckout {
    static inline PF_CheckoutResult result{};
    static PF_Err checkout(PF_ProgPtr, PF_ParamIndex, A_long, const PF_RenderRequest *, A_long, A_long, A_u_long,
                           PF_CheckoutResult *out)
    {
        *out = result;
        return PF_Err_NONE;
    }
};

TEST_P(ColourProtocol, PreRenderJoinsRectanglesTheHostAlreadyHolds)
{
    EffectSession session(plugin().name);
    struct Case {
        const char *what;
        PF_LRect before, checkedOut, after;
    } cases[] = {
        {"empty takes the input's", {0, 0, 0, 0}, {0, 0, 16, 9}, {0, 0, 16, 9}},
        {"non-empty grows to enclose it", {-4, 2, 8, 20}, {0, 0, 16, 9}, {-4, 0, 16, 20}},
        {"non-empty stays for an empty input", {-4, 2, 8, 20}, {0, 0, 0, 0}, {-4, 2, 8, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeLayerCheckout::result = PF_CheckoutResult{c.checkedOut, c.checkedOut, 16, 9};
        PF_PreRenderInput input{};
        input.output_request = PF_RenderRequest{{0, 0, 16, 9}, 0xF, 0};
        PF_PreRenderOutput output{};
        output.result_rect = c.before;
        output.max_result_rect = c.before;
        PF_PreRenderCallbacks callbacks{FakeLayerCheckout::checkout};
        PF_PreRenderExtra extra{&input, &output, &callbacks};
        EXPECT_COMMAND(session.effect().send(PF_Cmd_SMART_PRE_RENDER, &extra), PF_Err_NONE);
        EXPECT_EQ(output.result_rect, c.after);
        EXPECT_EQ(output.max_result_rect, c.after);
    }
}

// ---- Render commands -----------------------------------------------------

// The plain render command is not one these plug-ins take: it returns 0,
// calls nothing and leaves the output world as it was.
TEST_P(ColourProtocol, PlainRenderReturnsZeroAndWritesNothing)
{
    EffectSession session(plugin().name);
    Host::Effect &effect = session.effect();
    const CommandRecord sent = effect.send(PF_Cmd_RENDER);
    EXPECT_COMMAND(sent, PF_Err_NONE);
    EXPECT_TRUE(sent.calls.empty()) << Host::describe(sent);
    EXPECT_FALSE(sent.outDataWritten);

    // With an input and an output world in hand, as a host that sent it
    // anyway would pass them.
    World input(12, 8, PF_PixelFormat_ARGB32);
    World output(12, 8, PF_PixelFormat_ARGB32);
    fillTestImage(input);
    const PixelValue marker{9, 8, 7, 6};
    output.fill(marker);
    Host::Application &host = Host::Application::instance();
    PF_InData in{};
    in.inter = host.interact();
    in.utils = host.utils();
    in.effect_ref = effect.effectRef();
    in.pica_basicP = host.picaBasic();
    in.time_scale = 24000;
    in.width = input.width();
    in.height = input.height();
    PF_OutData out{};
    PF_ParamDef inputParam{};
    inputParam.param_type = PF_Param_LAYER;
    inputParam.u.ld = *input.def();
    std::vector<PF_ParamDef> sliders(plugin().sliders.size() + 1);
    std::vector<PF_ParamDef *> params{&inputParam};
    for (std::size_t i = 1; i < sliders.size(); ++i) {
        sliders[i] = session.params().valueAt(static_cast<PF_ParamIndex>(i), effect.time());
        params.push_back(&sliders[i]);
    }
    PF_Err err = PF_Err_NONE;
    {
        std::lock_guard lock(effect.library().callMutex());
        err = effect.library().entryPoint()(PF_Cmd_RENDER, &in, &out, params.data(), output.def(), nullptr);
    }
    EXPECT_EQ(err, PF_Err_NONE);
    for (int y = 0; y < output.height(); ++y)
        for (int x = 0; x < output.width(); ++x)
            ASSERT_EQ(output.pixel(x, y), marker) << "pixel " << x << ", " << y;
    EXPECT_TRUE(output.integrityProblems().empty());
    PF_OutData untouched{};
    EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0);
}

// A refused checkout does not stop the render. The sliders before it are
// read, it and the ones after it are not (they keep what the renderer last
// had), the frame is written, and the command returns the host's error
// with every checkout checked in and nothing else checked in.
TEST_P(ColourProtocol, RefusedCheckoutStillRendersAndReturnsTheError)
{
    EffectSession session(plugin().name);
    World input(24, 17, PF_PixelFormat_ARGB32);
    fillColourRamp(input);
    const std::size_t count = plugin().sliders.size();
    for (std::size_t refused = 1; refused <= count; ++refused) {
        SCOPED_TRACE(testing::Message() << "parameter " << refused << " refused");
        // The renderer last had `first`.
        session.effect().injection().clear();
        applySettings(session, plugin(), plugin().first);
        auto previous = renderClean(session, input);
        EXPECT_TRUE(matchesModel(input, *previous, plugin().pixelModel(plugin().first), plugin().steps));

        applySettings(session, plugin(), plugin().second);
        session.effect().injection().failCheckout(static_cast<PF_ParamIndex>(refused), PF_Err_OUT_OF_MEMORY);
        World output(input.width(), input.height(), PF_PixelFormat_ARGB32);
        const CommandRecord record = session.render(input, output);
        EXPECT_COMMAND(record, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(record.countCalls("checkout_param"), refused) << Host::describe(record);
        EXPECT_EQ(record.countCalls("checkin_param"), refused - 1) << Host::describe(record);

        Settings applied = plugin().first;
        for (std::size_t i = 0; i + 1 < refused; ++i)
            applied[i] = plugin().second[i];
        EXPECT_TRUE(matchesModel(input, output, plugin().pixelModel(applied), plugin().steps));
    }

    // Once the host hands them out again, every slider is read.
    session.effect().injection().clear();
    auto output = renderClean(session, input);
    EXPECT_TRUE(matchesModel(input, *output, plugin().pixelModel(plugin().second), plugin().steps));
}

// A smart render whose input or output the host will not hand out returns
// the host's error before anything else: no parameter, no suite, no GL.
TEST_P(ColourProtocol, RefusedWorldsEndTheSmartRenderAtOnce)
{
    EffectSession session(plugin().name);
    World input(12, 8, PF_PixelFormat_ARGB32);
    World output(12, 8, PF_PixelFormat_ARGB32);
    struct Case {
        const char *function;
        PF_Err error;
    } cases[] = {
        {"checkout_layer_pixels", PF_Err_OUT_OF_MEMORY},
        {"checkout_output", PF_Err_INVALID_INDEX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.function);
        session.effect().injection().clear();
        session.effect().injection().failCall(c.function, c.error);
        const CommandRecord record = session.render(input, output);
        EXPECT_COMMAND(record, c.error);
        EXPECT_EQ(record.countCalls("checkout_param"), 0u) << Host::describe(record);
        EXPECT_EQ(record.countCalls("AcquireSuite"), 0u) << Host::describe(record);
    }
}

// The host's checkouts succeed but hand out no world: there is nothing to
// render from or into, the command returns 0 and the output stays.
TEST_P(ColourProtocol, NoWorldFromTheHostRendersNothing)
{
    EffectSession session(plugin().name);
    applySettings(session, plugin(), plugin().first);
    World input(12, 8, PF_PixelFormat_ARGB32);
    fillTestImage(input);
    const PixelValue marker{9, 8, 7, 6};
    for (bool nullInput : {true, false}) {
        SCOPED_TRACE(nullInput ? "no input world" : "no output world");
        World output(12, 8, PF_PixelFormat_ARGB32);
        output.fill(marker);
        session.effect().injection().nullLayerPixels(nullInput);
        session.effect().injection().nullOutputWorld(!nullInput);
        EXPECT_COMMAND(session.render(input, output), PF_Err_NONE);
        for (int y = 0; y < output.height(); ++y)
            for (int x = 0; x < output.width(); ++x)
                ASSERT_EQ(output.pixel(x, y), marker);
    }
    session.effect().injection().clear();
    auto output = renderClean(session, input);
    EXPECT_TRUE(matchesModel(input, *output, plugin().pixelModel(plugin().first), 1.0 + plugin().steps));
}

INSTANTIATE_TEST_SUITE_P(Plugins, ColourProtocol, ::testing::ValuesIn(colourPlugins()),
                         [](const auto &info) { return testName(*info.param); });

} // namespace
} // namespace Orvyn::Testing
