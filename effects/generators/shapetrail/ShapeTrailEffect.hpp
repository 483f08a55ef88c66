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
    static constexpr RenderOptions renderOptions = kFilteredReadOptions;
    static constexpr const auto &parameters = kParameters;

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx) { return ShapeTrail::userChangedParam(ctx); }
    static PF_Err updateParamsUI(Renderer &, const CommandContext &ctx) { return ShapeTrail::updateParamsUI(ctx); }
};

} // namespace Orvyn::ShapeTrail
