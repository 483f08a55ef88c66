// The plug-in "QX Shape Trail": its row of the identity table, its
// parameters, its renderer and the rule that shows the shadow's or the
// stroke's parameters.
#pragma once

#include "effects/generators/shapetrail/ShapeTrailParams.hpp"
#include "effects/generators/shapetrail/ShapeTrailRender.hpp"
#include "effects/generators/shapetrail/ShapeTrailVisibility.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::ShapeTrail {

struct ShapeTrailEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::ShapeTrail);
    using Renderer = ShapeTrailRender;
    // Its pass reads the input texel by texel (texelFetch, premultiplied
    // before it mixes them), so the input is held as deep as the world: a
    // quarter of the bytes of float texels, and the same values. The layer
    // stays multisampled: on a single-sample one the texture positions
    // interpolated across the frame move, and with them a few bytes.
    static constexpr RenderOptions renderOptions{.multisample = true, .inputFormat = UploadFormat::Exact};
    static constexpr const auto &parameters = kParameters;

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return ShapeTrail::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return ShapeTrail::updateParamsUI(ctx); }
};

} // namespace Orvyn::ShapeTrail
