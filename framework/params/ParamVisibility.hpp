// Showing and hiding effect parameters: the HIDDEN flag of each parameter's
// stream is set or cleared where it differs from what is wanted, and the
// host is asked to refresh each parameter's user interface.
#pragma once

#include "hostapi/hostapi.h"

#include <vector>

namespace Orvyn {

// Position i of `visible` belongs to position i of `indices`; they are
// handled in list order. `effect` is the caller's handle (see
// AegpEffectHandle.hpp) and `params` the command's parameter array, whose
// entry at each index goes to the host with the refresh; every index must
// be one of the command's parameters.
//
// Acquires "PF Param Utils Suite" 3, "AEGP PF Interface Suite" 1, "AEGP
// Dynamic Stream Suite" 2 and "AEGP Stream Suite" 7 in that order and
// releases them last-first; a missing one raises 13 with those acquired
// before it released. Lists of different lengths raise
// PF_Err_BAD_CALLBACK_PARAM before anything is acquired.
//
// A parameter whose stream the host does not hand out keeps its flags (and
// there is no stream to dispose), but its user interface is still
// refreshed. Each refresh happens also when nothing changed.
void setParamsVisible(PF_InData &in_data, AEGP_EffectRefH effect, PF_ParamDef *params[],
                      const std::vector<PF_ParamIndex> &indices, const std::vector<bool> &visible);

// The same for one parameter.
void setParamVisible(PF_InData &in_data, AEGP_EffectRefH effect, PF_ParamDef *params[], PF_ParamIndex index,
                     bool visible);

// The 1-based choice of the pop-up at `index` in the command's parameter
// array, which the rules read from. Raises PF_Err_BAD_CALLBACK_PARAM when
// the array does not hold it.
A_long popupChoice(PF_ParamDef *const params[], PF_ParamIndex index);
// The same for the value of an integer slider.
A_long sliderValue(PF_ParamDef *const params[], PF_ParamIndex index);

} // namespace Orvyn
