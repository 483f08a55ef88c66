// The commands an effect that shows the logo-and-link control answers the
// same way: parameter set-up (its parameters, the control first, then the
// custom UI's registration, whose result is the command's) and the
// control's events. The effect derives from LogoLinkEffect<itself, its
// renderer> and gives `parameters` (see EffectPlugin.hpp for the rest; a
// handler there has one exact signature, so the renderer is named here).
#pragma once

#include "effects/looks/logolink/LogoLinkControl.hpp"
#include "framework/plugin/CommandContext.hpp"

namespace Orvyn {

template <class Effect, class Renderer>
struct LogoLinkEffect {
    static PF_Err setupParameters(const CommandContext &ctx)
    {
        return LogoLinkControl::setupParameters(*ctx.in_data, *ctx.out_data, Effect::parameters);
    }

    static PF_Err event(Renderer &, const CommandContext &ctx)
    {
        return LogoLinkControl::handleEvent(ctx.in_data, ctx.out_data, ctx.params, ctx.output,
                                            ctx.extraAs<PF_EventExtra>());
    }
};

} // namespace Orvyn
