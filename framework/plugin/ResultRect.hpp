// Smart pre-render: how the rectangle a checked-out layer can fill joins the
// rectangle the effect reports.
#pragma once

#include "hostapi/hostapi.h"

#include <algorithm>

namespace Orvyn {

// Empty when it encloses no pixel.
constexpr bool isEmptyRect(const PF_LRect &r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// An empty rectangle is replaced by the checked-out one (empty or not); a
// non-empty one grows to enclose a non-empty checked-out one and is kept as
// it is when that one is empty.
constexpr void joinResultRect(PF_LRect &into, const PF_LRect &checkedOut)
{
    if (isEmptyRect(into)) {
        into = checkedOut;
    } else if (!isEmptyRect(checkedOut)) {
        into = PF_LRect{std::min(into.left, checkedOut.left), std::min(into.top, checkedOut.top),
                        std::max(into.right, checkedOut.right), std::max(into.bottom, checkedOut.bottom)};
    }
}

} // namespace Orvyn
