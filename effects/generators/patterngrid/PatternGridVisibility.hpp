// Which of "QX Pattern Grid"'s parameters show: the content colour or the
// content layer, the sweep's angle and feather or the pick's seed, and
// "Clip Content" with "Sample Map" only. The rules hide and show through
// the host's stream flags, so a project opened again shows the right ones
// once the host asks for its UI.
#pragma once

#include "framework/plugin/CommandContext.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn::PatternGrid {

// UPDATE_PARAMS_UI: all three rules, content first, then affect, then clip.
PF_Err updateParamsUI(const CommandContext &ctx);

// USER_CHANGED_PARAM: the rule of the control that changed; a change of
// any other parameter takes no suite.
PF_Err userChangedParam(const CommandContext &ctx);

} // namespace Orvyn::PatternGrid
