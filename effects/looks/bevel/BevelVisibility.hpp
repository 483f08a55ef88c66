// Which of "QX 3D Bevel"'s parameters show: the map's own parameters follow
// "Map Type", and each light's target shows only for a parallel light.
// The rules hide and show through the host's stream flags, so a project
// that is opened again shows the right ones once the host asks for its UI.
#pragma once

#include "framework/params/ShowAndHide.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "hostapi/hostapi.h"


namespace Orvyn::Bevel {

enum class VisibilityRule {
    Map,    // "Map Type": "Color" shows "Color"; "Custom Layer" shows "Map
            // Layer"; the patterns show "Map Size" and "Map Evolution"
    Light1, // "L1 Type": "Parallel Light" shows "L1 Target"
    Light2, // "L2 Type": the same for light 2
};

// Adds the parameters `rule` governs, visible or not for the pop-up values
// (1-based) in the command's parameter array. Raises
// PF_Err_BAD_CALLBACK_PARAM when the array does not hold the pop-up.
void applyRule(VisibilityRule rule, PF_ParamDef *const params[], ParamVisibilityList &visibility);

// UPDATE_PARAMS_UI: every rule (map, light 1, light 2).
PF_Err updateParamsUI(const CommandContext &ctx);

// USER_CHANGED_PARAM: the rule of the parameter that changed, if it
// controls one. The host's suites and the effect's handle are taken either
// way, once for the command.
PF_Err userChangedParam(const CommandContext &ctx);

} // namespace Orvyn::Bevel
