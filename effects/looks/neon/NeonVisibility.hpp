// Which of "QX Neon"'s parameters show: as many colours as "Color Count"
// asks for, and "Random Seed" only for random colours. The rules hide and
// show through the host's stream flags, so a project that is opened again
// shows the right ones once the host asks for its UI.
#pragma once

#include "framework/params/ShowAndHide.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn::Neon {

enum class VisibilityRule {
    Colors, // "Color Count" c shows "Color 1" to "Color c" and hides the rest
    Seed,   // "Color Type" "Random" shows "Random Seed"
};

// Adds the parameters `rule` governs, visible or not for the values in the
// command's parameter array. Raises PF_Err_BAD_CALLBACK_PARAM when the
// array does not hold the controlling parameter.
void applyRule(VisibilityRule rule, PF_ParamDef *const params[], ParamVisibilityList &visibility);

// UPDATE_PARAMS_UI: the colours, then the seed.
PF_Err updateParamsUI(const CommandContext &ctx);

// USER_CHANGED_PARAM: the rule of the parameter that changed, if it
// controls one. The host's suites and the effect's handle are taken either
// way, once for the command.
PF_Err userChangedParam(const CommandContext &ctx);

} // namespace Orvyn::Neon
