// The parameter table as the host received it, for `qxrender params`.
#pragma once

#include "host/ParamModel.hpp"

#include <string>

namespace Orvyn::Tools {

// One line per parameter: index, id, type, name (quoted, so an empty name
// shows), then the ranges, default, flags, UI flags and pop-up names of
// its type. Fixed-point values are shown as decimals, point defaults as the
// percentages they are.
std::string formatParamTable(const Host::ParamModel &params);

} // namespace Orvyn::Tools
