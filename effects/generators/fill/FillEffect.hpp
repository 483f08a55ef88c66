// The plug-in "QX Fill": its row of the identity table, its parameters, its
// renderer and the rules that show and hide parameters.
#pragma once

#include "effects/generators/fill/FillParams.hpp"
#include "effects/generators/fill/FillRender.hpp"
#include "effects/generators/fill/FillVisibility.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::Fill {

struct FillEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Fill);
    using Renderer = FillRender;
    // The input goes up as deep as the world (8-bit): the fill reads it with
    // texelAtFragment only, whose texels float storage holds no better, at
    // four times the bytes to convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr const auto &parameters = kParameters;

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return Fill::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return Fill::updateParamsUI(ctx); }
};

} // namespace Orvyn::Fill
