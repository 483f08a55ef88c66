// Which of "QX Fill"'s parameters show: the type's own controls follow
// "Fill Type", and as many colour-stop groups as "Color Stop Amount" asks
// for. The rules hide and show through the host's stream flags.
#pragma once

#include "framework/plugin/CommandContext.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn::Fill {

// UPDATE_PARAMS_UI: the type rule, then the stop groups (none under "Solid
// Color", else as many as "Color Stop Amount" says).
PF_Err updateParamsUI(const CommandContext &ctx);

// USER_CHANGED_PARAM: a new "Fill Type" applies the type rule alone, a new
// "Color Stop Amount" the groups alone, whatever the type; anything else
// changes nothing shown.
PF_Err userChangedParam(const CommandContext &ctx);

} // namespace Orvyn::Fill
