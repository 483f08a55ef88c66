// Which of "QX Shape Trail"'s edge parameters show: the three of a shadow
// or the three of a stroke, as "Edge Type" says. The rule hides and shows
// through the host's stream flags, so a project opened again shows the
// right ones once the host asks for its UI.
#pragma once

#include "framework/plugin/CommandContext.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn::ShapeTrail {

// UPDATE_PARAMS_UI: the rule, whatever changed.
PF_Err updateParamsUI(const CommandContext &ctx);

// USER_CHANGED_PARAM: the rule when "Edge Type" changed; the other
// supervised pop-ups ("Shape Type", "Fill Type") change nothing shown, and
// take no suite.
PF_Err userChangedParam(const CommandContext &ctx);

} // namespace Orvyn::ShapeTrail
