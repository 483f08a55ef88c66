// An effect's parameters found by name and set from text in the units a
// person sees in the host's effect controls.
//
// Names are matched exactly, as the effect declares them; where two
// parameters share a name the first one is meant, and "#INDEX" (the index
// `qxrender params` shows) reaches any parameter.
//
// Values, by parameter type:
//   slider        a whole number within the valid range
//   fixed/float   a number within the valid range; a slider shown as a
//   slider        percentage takes the percentage ("50" or "50%")
//   angle         degrees ("-90.5", "45°")
//   colour        "#rrggbb", "#rrggbbaa", "r,g,b" or "r,g,b,a", 0..255
//   pop-up        an item's text (in any case when only one item matches
//                 so), or its number counted from 1
//   check box     on/off, true/false, yes/no, 1/0
//   point         "x,y" in pixels of the full-resolution layer
// Layer parameters are not set from text (the render command sets them to
// images); groups and controls have no value.
#pragma once

#include "host/ParamModel.hpp"

#include <string>
#include <string_view>

namespace Orvyn::Tools {

// The parameter `name` means. Throws ToolError listing every parameter
// when there is none, and for the input layer (index 0, which is the
// image being rendered).
PF_ParamIndex findParam(const Host::ParamModel &params, std::string_view name);

// Sets parameter `index` from `text`. Throws ToolError saying what the
// parameter takes when the text is malformed or out of range, and for a
// layer, group or control.
void setParamFromText(Host::ParamModel &params, PF_ParamIndex index, std::string_view text);

// The parameter as messages name it: "Amount" (slider), or #5 (check box)
// for one without a name.
std::string describeParam(const Host::ParamModel &params, PF_ParamIndex index);

} // namespace Orvyn::Tools
