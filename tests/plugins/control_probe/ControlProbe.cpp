// A test plug-in built from the framework that carries the logo-and-link
// control as the effects that show it do: the control is its first
// parameter, set-up registers the custom UI after the last parameter, and
// EVENT goes to the control. Its render draws nothing.
#include "effects/looks/logolink/LogoLinkControl.hpp"
#include "framework/plugin/EffectPlugin.hpp"

namespace Orvyn::ControlProbe {

struct ControlProbeRender {
    void render(const RenderFrame &) {}
};

struct ControlProbeEffect {
    static constexpr PluginIdentity identity{
        "QX Control Probe", "QX_Control_Probe", "QX Control Probe", 13, 14, PF_VERSION_WORD(1, 0, 0, 0, 1),
        PF_OutFlag_CUSTOM_UI, PF_OutFlag2_NONE,
        CommandSet{PF_Cmd_ABOUT, PF_Cmd_GLOBAL_SETUP, PF_Cmd_GLOBAL_SETDOWN, PF_Cmd_PARAMS_SETUP, PF_Cmd_RENDER,
                   PF_Cmd_EVENT},
    };

    using Renderer = ControlProbeRender;

    static constexpr ParamDeclaration parameters[] = {
        LogoLinkControl::parameter,
        floatSliderParam(1, "Amount", {0.0, 100.0}, {0.0, 100.0}, 50.0, 1),
    };

    static PF_Err setupParameters(const CommandContext &ctx)
    {
        return LogoLinkControl::setupParameters(*ctx.in_data, *ctx.out_data, parameters);
    }

    static PF_Err event(Renderer &, const CommandContext &ctx)
    {
        return LogoLinkControl::handleEvent(ctx.in_data, ctx.out_data, ctx.params, ctx.output,
                                            ctx.extraAs<PF_EventExtra>());
    }
};

} // namespace Orvyn::ControlProbe

QX_EFFECT_PLUGIN(Orvyn::ControlProbe::ControlProbeEffect);
