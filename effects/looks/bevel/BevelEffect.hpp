// The plug-in "QX 3D Bevel": its row of the identity table, its parameters
// (the logo-and-link control first), its renderer, the rules that show and
// hide parameters, and the control's events.
#pragma once

#include "effects/looks/bevel/BevelParams.hpp"
#include "effects/looks/bevel/BevelRender.hpp"
#include "effects/looks/bevel/BevelVisibility.hpp"
#include "effects/looks/logolink/LogoLinkEffect.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::Bevel {

struct BevelEffect : LogoLinkEffect<BevelEffect, BevelRender> {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Bevel3D);
    using Renderer = BevelRender;
    // The input goes up as deep as the world (8-bit): only the distance
    // field's seed reads it, mixing fetched texels itself, so float storage
    // would hold the same values at four times the bytes to convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr const auto &parameters = kParameters;

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return Bevel::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return Bevel::updateParamsUI(ctx); }
};

} // namespace Orvyn::Bevel
