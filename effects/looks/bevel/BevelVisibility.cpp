#include "effects/looks/bevel/BevelVisibility.hpp"

#include "effects/looks/bevel/BevelParams.hpp"

#include <optional>

namespace Orvyn::Bevel {
namespace {

std::optional<VisibilityRule> ruleControlledBy(PF_ParamIndex index)
{
    switch (index) {
    case kMapTypeParam:
        return VisibilityRule::Map;
    case kLight1TypeParam:
        return VisibilityRule::Light1;
    case kLight2TypeParam:
        return VisibilityRule::Light2;
    default:
        return std::nullopt;
    }
}

} // namespace

void applyRule(VisibilityRule rule, PF_ParamDef *const params[], ParamVisibilityList &visibility)
{
    switch (rule) {
    case VisibilityRule::Map: {
        const A_long map = popupChoice(params, kMapTypeParam);
        const bool pattern = map != kMapColor && map != kMapCustomLayer;
        visibility.add(kColorParam, map == kMapColor);
        visibility.add(kMapLayerParam, map == kMapCustomLayer);
        visibility.add(kMapSizeParam, pattern);
        visibility.add(kMapEvolutionParam, pattern);
        break;
    }
    case VisibilityRule::Light1:
        visibility.add(kLight1TargetParam, popupChoice(params, kLight1TypeParam) == kParallelLight);
        break;
    case VisibilityRule::Light2:
        visibility.add(kLight2TargetParam, popupChoice(params, kLight2TypeParam) == kParallelLight);
        break;
    }
}

PF_Err updateParamsUI(const CommandContext &ctx)
{
    ParamVisibilityList visibility;
    for (const VisibilityRule rule : {VisibilityRule::Map, VisibilityRule::Light1, VisibilityRule::Light2})
        applyRule(rule, ctx.params, visibility);
    return applyVisibility(ctx, visibility);
}

PF_Err userChangedParam(const CommandContext &ctx)
{
    const auto *extra = ctx.extraAs<PF_UserChangedParamExtra>();
    if (extra == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    ParamVisibilityList visibility;
    if (const std::optional<VisibilityRule> rule = ruleControlledBy(extra->param_index))
        applyRule(*rule, ctx.params, visibility);
    return applyVisibility(ctx, visibility);
}

} // namespace Orvyn::Bevel
