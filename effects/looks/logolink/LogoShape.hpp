// The mark drawn at the left of the logo-and-link control: a ring and a
// chevron pointing right, as closed sub-paths of straight lines and cubic
// curves. It lies in the box from (0, 8) to (67, 38) of the control's
// frame; the ring's hole is its inner circle running the other way round,
// so it stays open under the winding fill rule.
#pragma once

#include "hostapi/hostapi.h"

namespace Orvyn {

// Adds the mark to `path`, its frame's top-left corner at (left, top).
// Stops at the first error and returns it.
PF_Err addLogo(const DRAWBOT_PathSuite1 &pathSuite, DRAWBOT_PathRef path, float left, float top);

} // namespace Orvyn
