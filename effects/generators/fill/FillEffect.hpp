// The plug-in "QX Fill": its row of the identity table, its parameters, its
// renderer and the rules that show and hide parameters.
#pragma once

#include "effects/generators/fill/FillParams.hpp"
#include "effects/generators/fill/FillRender.hpp"
#include "effects/generators/fill/FillVisibility.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"

namespace Orvyn::Fill {

struct FillEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Fill);
    using Renderer = FillRender;
    static constexpr const auto &parameters = kParameters;

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return Fill::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return Fill::updateParamsUI(ctx); }
};

} // namespace Orvyn::Fill
