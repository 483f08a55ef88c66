// The sequence every parameter reader shares: check the parameter out at
// the current time, convert it when its type is one the reader takes, and
// check it in again. Only the conversions differ between the readers.
#pragma once

#include "framework/params/ParamCheckout.hpp"

#include <algorithm>
#include <span>

namespace Orvyn::params_detail {

// True when the parameter was checked out and had an accepted type; only
// then has `convert` run (with the copy still checked out). A failed
// checkout returns false without running anything. When `convert` raises,
// the parameter is still checked in.
template <class Convert>
bool readParam(PF_InData &in_data, PF_ParamIndex index, std::span<const PF_ParamType> accepted,
               Convert &&convert)
{
    const ParamCheckout param(in_data, index);
    if (!param.checkedOut())
        return false;
    if (std::find(accepted.begin(), accepted.end(), param.type()) == accepted.end())
        return false;
    convert(param.def());
    return true;
}

// The three slider kinds, which the numeric readers all take.
inline constexpr PF_ParamType kSliderTypes[] = {PF_Param_SLIDER, PF_Param_FIX_SLIDER, PF_Param_FLOAT_SLIDER};

} // namespace Orvyn::params_detail
