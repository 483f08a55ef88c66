// The plug-in "QX 3D Bevel": its row of the identity table, its parameters
// (the logo-and-link control first), its renderer, the rules that show and
// hide parameters, and the control's events.
#pragma once

#include "effects/looks/bevel/BevelParams.hpp"
#include "effects/looks/bevel/BevelRender.hpp"
#include "effects/looks/bevel/BevelVisibility.hpp"
#include "effects/looks/logolink/LogoLinkControl.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"

namespace Orvyn::Bevel {

struct BevelEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Bevel3D);
    using Renderer = BevelRender;

    // The parameters, then the custom UI's registration, whose result is
    // the command's.
    static PF_Err setupParameters(const CommandContext &ctx)
    {
        return LogoLinkControl::setupParameters(*ctx.in_data, *ctx.out_data, kParameters);
    }

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return Bevel::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return Bevel::updateParamsUI(ctx); }

    static PF_Err event(Renderer &, const CommandContext &ctx)
    {
        return LogoLinkControl::handleEvent(ctx.in_data, ctx.out_data, ctx.params, ctx.output,
                                            ctx.extraAs<PF_EventExtra>());
    }
};

} // namespace Orvyn::Bevel
