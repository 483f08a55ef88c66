// A point in time as the host hands it to a plug-in: `time` / `scale`
// seconds, with `step` the duration of one frame in the same units.
#pragma once

#include "hostapi/hostapi.h"

namespace Orvyn::Host {

struct CommandTime {
    A_long time = 0;
    A_long step = 1;
    A_u_long scale = 24; // 24 frames per second unless a test says otherwise
};

} // namespace Orvyn::Host
