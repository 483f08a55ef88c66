// The show-and-hide commands of an effect whose parameters follow its
// pop-ups and sliders: the rules read them (popupChoice, sliderValue in
// ParamVisibility.hpp) and collect what they want shown, and one call
// applies it for the whole command with the effect's handle held.
#pragma once

#include "framework/params/ParamVisibility.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "hostapi/hostapi.h"

#include <initializer_list>
#include <vector>

namespace Orvyn {

// What the rules want shown, parameter by parameter in the order the host
// is to refresh them.
struct ParamVisibilityList {
    std::vector<PF_ParamIndex> indices;
    std::vector<bool> visible;

    void add(PF_ParamIndex index, bool shown)
    {
        indices.push_back(index);
        visible.push_back(shown);
    }
};

// Takes the effect's handle and shows and hides as `list` says (see
// setParamsVisible). An empty list still takes the suites and the handle.
PF_Err applyVisibility(const CommandContext &ctx, const ParamVisibilityList &list);

// The two commands of an effect whose rules each follow one parameter:
// `applyRule(rule, params, list)` adds what `rule` wants for the values in
// the command's parameter array.
//
// UPDATE_PARAMS_UI: every rule, in the order given.
template <class Rule, class ApplyRule>
PF_Err applyEveryRule(const CommandContext &ctx, std::initializer_list<Rule> rules, ApplyRule applyRule)
{
    ParamVisibilityList list;
    for (const Rule rule : rules)
        applyRule(rule, ctx.params, list);
    return applyVisibility(ctx, list);
}

// USER_CHANGED_PARAM: the rule `ruleOf(index)` names for the parameter that
// changed (an optional), if any. The suites and the effect's handle are
// taken either way.
template <class RuleOf, class ApplyRule>
PF_Err applyChangedRule(const CommandContext &ctx, RuleOf ruleOf, ApplyRule applyRule)
{
    const auto *extra = ctx.extraAs<PF_UserChangedParamExtra>();
    if (extra == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    ParamVisibilityList list;
    if (const auto rule = ruleOf(extra->param_index))
        applyRule(*rule, ctx.params, list);
    return applyVisibility(ctx, list);
}

} // namespace Orvyn
