// The plug-in "QX Neon": its row of the identity table, its parameters
// (the logo-and-link control first), its renderer, the rules that show and
// hide parameters, and the control's events.
#pragma once

#include "effects/looks/neon/NeonParams.hpp"
#include "effects/looks/neon/NeonRender.hpp"
#include "effects/looks/neon/NeonVisibility.hpp"
#include "effects/looks/logolink/LogoLinkEffect.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::Neon {

struct NeonEffect : LogoLinkEffect<NeonEffect, NeonRender> {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Neon);
    using Renderer = NeonRender;
    // The input goes up as deep as the world (8-bit): its passes read it
    // only as whole texels (the distance field's seed mixes fetched texels
    // itself, the strokes read the origin with texelAtFragment), which float
    // storage holds no better, at four times the bytes to convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr const auto &parameters = kParameters;

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return Neon::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return Neon::updateParamsUI(ctx); }
};

} // namespace Orvyn::Neon
