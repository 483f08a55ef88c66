/*
 * Shows or hides the parameters that depend on three pop-ups: content type, affect mode and
 * content mode. Both entry points go through apply, which reads the governing pop-up from
 * ctx.params on each call, so no state is kept here between calls. A full UI update runs all the
 * rules, a changed pop-up just its own.
 */
#include "effects/generators/patterngrid/PatternGridVisibility.hpp"

#include "effects/generators/patterngrid/PatternGridParams.hpp"
#include "framework/params/AegpEffectHandle.hpp"
#include "framework/params/ParamVisibility.hpp"

namespace Orvyn::PatternGrid {
namespace {

enum class Rule { Content, Affect, Clip };

void apply(const CommandContext &ctx, AEGP_EffectRefH effect, Rule rule)
{
    PF_InData &in_data = *ctx.in_data;
    switch (rule) {
    case Rule::Content: {
        const bool layer = popupChoice(ctx.params, kContentTypeParam) == kCustomLayerChoice;
        // Flags pair with parameters by position: choosing the custom layer gives {false, true},
        // hiding the colour and showing the layer.
        setParamsVisible(in_data, effect, ctx.params, {kContentColorParam, kContentLayerParam}, {!layer, layer});
        break;
    }
    case Rule::Affect: {
        const bool linear = popupChoice(ctx.params, kAffectModeParam) == kLinearChoice;
        // Any choice but linear gives {false, false, true}, so of these three the seed alone
        // shows.
        setParamsVisible(in_data, effect, ctx.params,
                         {kAffectAngleParam, kAffectFeatherParam, kAffectRandomSeedParam},
                         {linear, linear, !linear});
        break;
    }
    case Rule::Clip:
        setParamVisible(in_data, effect, ctx.params, kClipContentParam,
                        popupChoice(ctx.params, kContentModeParam) == kSampleMapChoice);
        break;
    }
}

} // namespace

PF_Err updateParamsUI(const CommandContext &ctx)
{
    // The handle is disposed of however the rules end.
    const AegpEffectHandle effect(*ctx.in_data);
    for (const Rule rule : {Rule::Content, Rule::Affect, Rule::Clip})
        apply(ctx, effect.get(), rule);
    return PF_Err_NONE;
}

PF_Err userChangedParam(const CommandContext &ctx)
{
    const auto *extra = ctx.extraAs<PF_UserChangedParamExtra>();
    if (extra == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    // Needs no initial value: each case assigns it, and the default returns before it is read.
    Rule rule;
    switch (extra->param_index) {
    case kContentTypeParam:
        rule = Rule::Content;
        break;
    case kAffectModeParam:
        rule = Rule::Affect;
        break;
    case kContentModeParam:
        rule = Rule::Clip;
        break;
    default:
        return PF_Err_NONE;
    }
    const AegpEffectHandle effect(*ctx.in_data);
    apply(ctx, effect.get(), rule);
    return PF_Err_NONE;
}

} // namespace Orvyn::PatternGrid
