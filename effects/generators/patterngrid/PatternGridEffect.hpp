// The plug-in "QX Pattern Grid": its row of the identity table, its
// parameters, its renderer and the rules that show and hide parameters.
#pragma once

#include "effects/generators/patterngrid/PatternGridParams.hpp"
#include "effects/generators/patterngrid/PatternGridRender.hpp"
#include "effects/generators/patterngrid/PatternGridVisibility.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::PatternGrid {

struct PatternGridEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::PatternGrid);
    using Renderer = PatternGridRender;
    // Its cells are drawn as triangles whose edges cut through pixels:
    // multisampled, they come out anti-aliased. The passes never read the
    // input (the content is a layer of its own, the input by default): it
    // goes up as deep as the world, the cheapest upload.
    static constexpr RenderOptions renderOptions{.multisample = true, .inputFormat = UploadFormat::Exact};
    static constexpr const auto &parameters = kParameters;

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return PatternGrid::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return PatternGrid::updateParamsUI(ctx); }
};

} // namespace Orvyn::PatternGrid
