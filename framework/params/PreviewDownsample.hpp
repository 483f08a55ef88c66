// The preview's reduction, by which effects divide sizes given in
// full-resolution layer pixels: the denominator of the horizontal
// downsample factor (1/2 at half resolution).
#pragma once

#include "hostapi/hostapi.h"

namespace Orvyn {

// A host sends a positive denominator; without one the preview is taken
// as full size rather than divided by zero.
inline A_long downsampleDivisor(const PF_InData &in_data)
{
    return in_data.downsample_x.den > 0 ? static_cast<A_long>(in_data.downsample_x.den) : 1;
}

} // namespace Orvyn
