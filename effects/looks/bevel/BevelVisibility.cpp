#include "effects/looks/bevel/BevelVisibility.hpp"

#include "effects/looks/bevel/BevelParams.hpp"
#include "framework/params/AegpEffectHandle.hpp"
#include "framework/params/ParamVisibility.hpp"

#include <optional>

namespace Orvyn::Bevel {
namespace {

void add(Visibility &visibility, PF_ParamIndex index, bool visible)
{
    visibility.indices.push_back(index);
    visibility.visible.push_back(visible);
}

// Shows and hides as `visibility` says, holding the effect's handle for it.
PF_Err apply(const CommandContext &ctx, const Visibility &visibility)
{
    const AegpEffectHandle effect(*ctx.in_data);
    setParamsVisible(*ctx.in_data, effect.get(), ctx.params, visibility.indices, visibility.visible);
    return PF_Err_NONE;
}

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

void applyRule(VisibilityRule rule, PF_ParamDef *const params[], Visibility &visibility)
{
    switch (rule) {
    case VisibilityRule::Map: {
        const A_long map = popupChoice(params, kMapTypeParam);
        const bool pattern = map != kMapColor && map != kMapCustomLayer;
        add(visibility, kColorParam, map == kMapColor);
        add(visibility, kMapLayerParam, map == kMapCustomLayer);
        add(visibility, kMapSizeParam, pattern);
        add(visibility, kMapEvolutionParam, pattern);
        break;
    }
    case VisibilityRule::Light1:
        add(visibility, kLight1TargetParam, popupChoice(params, kLight1TypeParam) == kParallelLight);
        break;
    case VisibilityRule::Light2:
        add(visibility, kLight2TargetParam, popupChoice(params, kLight2TypeParam) == kParallelLight);
        break;
    }
}

PF_Err updateParamsUI(const CommandContext &ctx)
{
    Visibility visibility;
    for (const VisibilityRule rule : {VisibilityRule::Map, VisibilityRule::Light1, VisibilityRule::Light2})
        applyRule(rule, ctx.params, visibility);
    return apply(ctx, visibility);
}

PF_Err userChangedParam(const CommandContext &ctx)
{
    const auto *extra = ctx.extraAs<PF_UserChangedParamExtra>();
    if (extra == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    Visibility visibility;
    if (const std::optional<VisibilityRule> rule = ruleControlledBy(extra->param_index))
        applyRule(*rule, ctx.params, visibility);
    return apply(ctx, visibility);
}

} // namespace Orvyn::Bevel
