// The plug-in "QX Neon": its row of the identity table, its parameters
// (the logo-and-link control first), its renderer, the rules that show and
// hide parameters, and the control's events.
#pragma once

#include "effects/looks/neon/NeonParams.hpp"
#include "effects/looks/neon/NeonRender.hpp"
#include "effects/looks/neon/NeonVisibility.hpp"
#include "effects/looks/logolink/LogoLinkControl.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"

namespace Orvyn::Neon {

struct NeonEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Neon);
    using Renderer = NeonRender;

    // The parameters, then the custom UI's registration, whose result is
    // the command's.
    static PF_Err setupParameters(const CommandContext &ctx)
    {
        return LogoLinkControl::setupParameters(*ctx.in_data, *ctx.out_data, kParameters);
    }

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return Neon::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return Neon::updateParamsUI(ctx); }

    static PF_Err event(Renderer &, const CommandContext &ctx)
    {
        return LogoLinkControl::handleEvent(ctx.in_data, ctx.out_data, ctx.params, ctx.output,
                                            ctx.extraAs<PF_EventExtra>());
    }
};

} // namespace Orvyn::Neon
