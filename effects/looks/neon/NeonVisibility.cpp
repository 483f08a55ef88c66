/*
 * Turns the two controlling parameters, colour count and colour type, into rules that fill a
 * visibility list. A UI update runs both rules, a changed parameter only the one ruleControlledBy
 * finds for it, and both paths go through applyRule.
 */
#include "effects/looks/neon/NeonVisibility.hpp"

#include "effects/looks/neon/NeonParams.hpp"

#include <algorithm>
#include <optional>

namespace Orvyn::Neon {
namespace {

std::optional<VisibilityRule> ruleControlledBy(PF_ParamIndex index)
{
    switch (index) {
    case kColorCountParam:
        return VisibilityRule::Colors;
    case kColorTypeParam:
        return VisibilityRule::Seed;
    default:
        return std::nullopt;
    }
}

} // namespace

void applyRule(VisibilityRule rule, PF_ParamDef *const params[], ParamVisibilityList &visibility)
{
    switch (rule) {
    case VisibilityRule::Colors: {
        // Every colour is refreshed; a count from outside the slider's range
        // shows at least the first and at most all of them.
        const A_long count = std::clamp<A_long>(sliderValue(params, kColorCountParam), 1, kMaxColors);
        // The colour parameters must have consecutive indices from kColor1Param on. A count of 3
        // shows offsets 0 to 2 and lists the others as hidden.
        for (A_long i = 0; i < kMaxColors; ++i)
            visibility.add(kColor1Param + i, i < count);
        break;
    }
    case VisibilityRule::Seed:
        visibility.add(kRandomSeedParam, popupChoice(params, kColorTypeParam) == kRandomColors);
        break;
    }
}

PF_Err updateParamsUI(const CommandContext &ctx)
{
    return applyEveryRule(ctx, {VisibilityRule::Colors, VisibilityRule::Seed}, applyRule);
}

PF_Err userChangedParam(const CommandContext &ctx)
{
    return applyChangedRule(ctx, ruleControlledBy, applyRule);
}

} // namespace Orvyn::Neon
