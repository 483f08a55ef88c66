#include "effects/generators/shapetrail/ShapeTrailVisibility.hpp"

#include "effects/generators/shapetrail/ShapeTrailParams.hpp"
#include "framework/params/ShowAndHide.hpp"

namespace Orvyn::ShapeTrail {

PF_Err updateParamsUI(const CommandContext &ctx)
{
    const bool shadow = popupChoice(ctx.params, kEdgeTypeParam) == kShadowEdge;
    ParamVisibilityList list;
    for (const PF_ParamIndex index : {kShadowSizeParam, kShadowColorParam, kShadowOpacityParam})
        list.add(index, shadow);
    for (const PF_ParamIndex index : {kStrokeSizeParam, kStrokeColorParam, kStrokeOpacityParam})
        list.add(index, !shadow);
    return applyVisibility(ctx, list);
}

// Not the shared applyChangedRule: that takes the suites and the effect's
// handle for any change, and a change of another pop-up here takes none.
PF_Err userChangedParam(const CommandContext &ctx)
{
    const auto *extra = ctx.extraAs<PF_UserChangedParamExtra>();
    if (extra == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    if (extra->param_index != kEdgeTypeParam)
        return PF_Err_NONE;
    return updateParamsUI(ctx);
}

} // namespace Orvyn::ShapeTrail
