/*
 * Registers a probe effect with the reference host and lets a test run its own function inside a
 * real command. The fixture stores the body in currentBody and asks the host for a command;
 * entryPoint sends it to runBody, which calls the body and turns exceptions into an error code,
 * while the remaining commands go to the framework's plugin object. The body, the last raised code
 * and the effect are shared by the whole process, so commands must run one at a time.
 */
#include "ReaderPlugin.hpp"

#include "framework/plugin/EffectPlugin.hpp"
#include "framework/plugin/RenderContextScope.hpp"

#include <memory>

namespace Orvyn::ParamsTesting {

namespace {

struct ReaderProbe {
    static constexpr PluginIdentity identity{
        "QX Reader Probe",
        "QX_Reader_Probe",
        "QX Reader Probe",
        13,
        14,
        PF_VERSION_WORD(1, 0, 0, 0, 1),
        PF_OutFlag_NONE,
        PF_OutFlag2_NONE,
        {PF_Cmd_ABOUT, PF_Cmd_GLOBAL_SETUP, PF_Cmd_GLOBAL_SETDOWN, PF_Cmd_PARAMS_SETUP},
    };

    // Empty because entryPoint takes the render command before the framework could use a renderer.
    struct Renderer {};

    // The order must follow ReaderParam. Index 0 is the input layer, so the entry at array
    // position n is parameter n + 1: the layer entry, at position 8, is kLayer, 9.
    static constexpr ParamDeclaration parameters[] = {
        sliderParam(1, "Whole Number", {-1000, 1000}, {0, 100}, 42),
        fixedSliderParam(2, "Fixed Number", {-100, 100}, {0, 50}, 12.75, 2),
        floatSliderParam(3, "Real Number", {-100, 100}, {0, 50}, -2.7, 1),
        angleParam(4, "Turn", -90.5),
        checkboxParam(5, "Switch", "On", true),
        colorParam(6, "Tint", PF_Pixel{128, 255, 0, 64}),
        pointParam(7, "Spot", 25, 75),
        popupParam(8, "Choice", 3, 1, "First|Second|Third"),
        layerParam(9, "Other Layer", PF_LayerDefault_NONE),
        groupStartParam(10, "Group"),
        customControlParam(11, "Control", 200, 50, PF_ParamFlag_NONE),
        sliderParam(12, "Hidden Number", {0, 10}, {0, 10}, 3).withUIFlags(PF_PUI_INVISIBLE),
        groupEndParam(13),
    };
    // 13 declarations and the input layer make 14. This catches a missing entry but not two
    // entries in the wrong order.
    static_assert(std::size(parameters) + 1 == kParamCount);
};

// Global set-up, set-down and parameter set-up go through the framework's
// common command sequence. The commands that run a test's body are served
// here, apart from the framework's render sequence: the readers are tested
// on their own, not through an effect's passes.
EffectPlugin<ReaderProbe> plugin;
constexpr PF_PiPL kPiPL = makePiPL(ReaderProbe::identity);

Body currentBody;
std::optional<int> raised;

// No exception may leave through the host's call, and with noexcept one that did would end the
// process. Each exception gives the same error code; only a thrown int is also kept, for
// lastRaised.
PF_Err runBody(const CommandContext &ctx) noexcept
{
    raised.reset();
    try {
        if (!currentBody)
            return PF_Err_NONE;
        if (ctx.cmd == PF_Cmd_RENDER) {
            // The scope outlives the body's locals, also when the body throws, so textures they
            // own are deleted while the context is still current.
            RenderContextScope gl;
            currentBody(ctx);
        } else {
            currentBody(ctx);
        }
        return PF_Err_NONE;
    } catch (int code) {
        raised = code;
    } catch (...) {
    }
    return PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err entryPoint(PF_Cmd cmd, PF_InData *in_data, PF_OutData *out_data, PF_ParamDef *params[],
                  PF_LayerDef *output, void *extra)
{
    const CommandContext ctx{cmd, in_data, out_data, params, output, extra};
    switch (cmd) {
    case PF_Cmd_RENDER:
    case PF_Cmd_USER_CHANGED_PARAM:
    case PF_Cmd_UPDATE_PARAMS_UI:
        return runBody(ctx);
    default:
        return plugin.entryPoint(ctx);
    }
}

std::unique_ptr<Host::Effect> theEffect;

// Global set-up once for the whole process and set-down before the
// framework's statics go.
class ReaderPluginEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        theEffect = std::make_unique<Host::Effect>(Host::registerInProcessPlugin(kPiPL, entryPoint));
        const Host::CommandRecord setup = theEffect->globalSetup();
        ASSERT_EQ(setup.returnCode, PF_Err_NONE) << Host::describe(setup);
        ASSERT_TRUE(setup.clean()) << Host::describe(setup);
    }
    void TearDown() override
    {
        const Host::CommandRecord setdown = theEffect->globalSetdown();
        EXPECT_EQ(setdown.returnCode, PF_Err_NONE) << Host::describe(setdown);
        theEffect.reset();
    }
};

// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new ReaderPluginEnvironment);

} // namespace

Host::Effect &readerEffect()
{
    // Valid only between the environment's set-up and tear-down, since the pointer is not checked
    // here.
    return *theEffect;
}

std::optional<int> lastRaised()
{
    return raised;
}

// Also called by tests in mid-run to return to the defaults, so it must stay repeatable.
void ReaderPluginTest::SetUp()
{
    ASSERT_NE(theEffect, nullptr);
    Host::Effect &e = effect();
    e.injection().clear();
    e.setTime(Host::CommandTime{});
    e.setDownsample({1, 1}, {1, 1});
    e.setInputLayer(nullptr);
    const Host::CommandRecord setup = e.paramsSetup();
    ASSERT_EQ(setup.returnCode, PF_Err_NONE) << Host::describe(setup);
    ASSERT_TRUE(setup.clean()) << Host::describe(setup);
    ASSERT_EQ(e.params().size(), std::size_t(kParamCount));
}

void ReaderPluginTest::TearDown()
{
    currentBody = nullptr;
}

Host::CommandRecord ReaderPluginTest::render(Host::World &input, Host::World &output, const Body &body)
{
    // The slot is emptied again after the command because a body usually captures the test's
    // locals by reference, and a later command must not run it once they are gone.
    currentBody = body;
    Host::CommandRecord record = effect().render(input, output);
    currentBody = nullptr;
    return record;
}

Host::CommandRecord ReaderPluginTest::render(const Body &body)
{
    // The table test expects a 4 by 3 input layer, so its numbers depend on this size.
    Host::World input(4, 3, PF_PixelFormat_ARGB32);
    Host::World output(4, 3, PF_PixelFormat_ARGB32);
    return render(input, output, body);
}

Host::CommandRecord ReaderPluginTest::userChanged(const Body &body)
{
    currentBody = body;
    Host::CommandRecord record = effect().userChangedParam(kSlider);
    currentBody = nullptr;
    return record;
}

} // namespace Orvyn::ParamsTesting
