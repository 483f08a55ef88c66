/*
 * Translates the fill type and stop amount pop-ups into visibility changes on the host's
 * parameters. One path sets the type's own controls from a table of flags, the other shows a
 * leading run of stop groups and hides the rest. A full UI update runs both, while a user change
 * runs just the path of the pop-up that changed.
 */
#include "effects/generators/fill/FillVisibility.hpp"

#include "effects/generators/fill/FillParams.hpp"
#include "framework/params/AegpEffectHandle.hpp"
#include "framework/params/ParamVisibility.hpp"
#include "framework/params/ShowAndHide.hpp"

#include <algorithm>
#include <vector>

namespace Orvyn::Fill {
namespace {

// The type's controls (2 to 9 and 11) for a 1-based "Fill Type".
ParamVisibilityList typeRule(A_long fillType)
{
    const bool solid = fillType == kSolidColor;
    const bool linear = fillType == kLinearGradient;
    const bool radial = fillType == kRadialGradient;
    const bool sweep = fillType == kSweepGradient;
    // Flags match indices by position, so the two lists must change together. Linear shows the two
    // gradient points and the stop amount; a value outside 1 to 4 would show the stop amount
    // alone.
    return {{kSolidColorParam, kGradientStartParam, kGradientEndParam, kRadialRadiusParam, kRadialCenterParam,
             kFocalAngleParam, kFocalDistanceParam, kSweepCenterParam, kStopAmountParam},
            {solid, linear, linear, radial, radial, radial, radial, sweep, !solid}};
}

// The number of stops "Color Stop Amount" chooses ("2" is choice 1).
int chosenStops(PF_ParamDef *const params[])
{
    // Choice 1 gives 2 stops and choice 10 gives 11; the clamp holds any other value within the
    // groups that exist.
    return std::clamp<int>(popupChoice(params, kStopAmountParam) + 1, kMinGradientStops, kMaxStops);
}

// Shows the first `shown` groups and hides the rest, one host call per
// group so that each group's five parameters change together.
void applyStopGroups(PF_InData &in_data, AEGP_EffectRefH effect, PF_ParamDef *params[], int shown)
{
    // Visits the hidden groups too, so that lowering the amount removes groups shown before. With
    // `shown` at 3, parameters 12 to 26 show and 27 to 66 hide.
    for (int k = 0; k < kMaxStops; ++k) {
        std::vector<PF_ParamIndex> group;
        for (PF_ParamIndex i = stopGroupParam(k); i <= stopGroupEndParam(k); ++i)
            group.push_back(i);
        setParamsVisible(in_data, effect, params, group, std::vector<bool>(group.size(), k < shown));
    }
}

void applyType(PF_InData &in_data, AEGP_EffectRefH effect, PF_ParamDef *params[])
{
    const ParamVisibilityList rule = typeRule(popupChoice(params, kFillTypeParam));
    setParamsVisible(in_data, effect, params, rule.indices, rule.visible);
}

} // namespace

PF_Err updateParamsUI(const CommandContext &ctx)
{
    const A_long type = popupChoice(ctx.params, kFillTypeParam);
    // Zero makes k < shown false for every group, which hides them all.
    const int shown = type == kSolidColor ? 0 : chosenStops(ctx.params);
    const AegpEffectHandle effect(*ctx.in_data);
    applyType(*ctx.in_data, effect.get(), ctx.params);
    applyStopGroups(*ctx.in_data, effect.get(), ctx.params, shown);
    return PF_Err_NONE;
}

PF_Err userChangedParam(const CommandContext &ctx)
{
    const auto *extra = ctx.extraAs<PF_UserChangedParamExtra>();
    if (extra == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    const AegpEffectHandle effect(*ctx.in_data);
    if (extra->param_index == kFillTypeParam)
        applyType(*ctx.in_data, effect.get(), ctx.params);
    else if (extra->param_index == kStopAmountParam)
        applyStopGroups(*ctx.in_data, effect.get(), ctx.params, chosenStops(ctx.params));
    return PF_Err_NONE;
}

} // namespace Orvyn::Fill
