/*
 * Turns pop-up values into show-or-hide entries; a full panel refresh and a single edit both go
 * through applyRule, so they agree on what is visible.
 */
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
    // Governed parameters such as kMapSizeParam land here too, since they control no rule
    // themselves.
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
        // Defined by exclusion: a map type added to the pop-up counts as a pattern unless it is
        // excluded here.
        const bool pattern = map != kMapColor && map != kMapCustomLayer;
        // Hidden parameters are added too, with false; going from kMapColor to a pattern needs
        // that entry to hide kColorParam.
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
    // No two rules add the same parameter, so their order does not matter.
    return applyEveryRule(ctx, {VisibilityRule::Map, VisibilityRule::Light1, VisibilityRule::Light2}, applyRule);
}

PF_Err userChangedParam(const CommandContext &ctx)
{
    return applyChangedRule(ctx, ruleControlledBy, applyRule);
}

} // namespace Orvyn::Bevel
