// The show-and-hide commands of an effect whose parameters follow its
// pop-ups and sliders: the rules read them (popupChoice, sliderValue in
// ParamVisibility.hpp) and collect what they want shown, and one call
// applies it for the whole command with the effect's handle held.
#pragma once

#include "framework/params/ParamVisibility.hpp"
#include "framework/plugin/CommandContext.hpp"
#include "hostapi/hostapi.h"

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

} // namespace Orvyn
