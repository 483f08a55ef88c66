#include "effects/generators/shapetrail/ShapeTrailVisibility.hpp"

#include "effects/generators/shapetrail/ShapeTrailParams.hpp"
#include "framework/params/AegpEffectHandle.hpp"
#include "framework/params/ParamVisibility.hpp"

#include <vector>

namespace Orvyn::ShapeTrail {

PF_Err updateParamsUI(const CommandContext &ctx)
{
    const bool shadow = popupChoice(ctx.params, kEdgeTypeParam) == kShadowEdge;
    const AegpEffectHandle effect(*ctx.in_data);
    setParamsVisible(*ctx.in_data, effect.get(), ctx.params,
                     {kShadowSizeParam, kShadowColorParam, kShadowOpacityParam, kStrokeSizeParam,
                      kStrokeColorParam, kStrokeOpacityParam},
                     {shadow, shadow, shadow, !shadow, !shadow, !shadow});
    return PF_Err_NONE;
}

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
