// Comparing and printing host records in test assertions.
#pragma once

#include "hostapi/hostapi.h"

#include <ostream>

inline bool operator==(const PF_LRect &a, const PF_LRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream &operator<<(std::ostream &out, const PF_LRect &r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
