// The callbacks a smart pre-render and a smart render get in their extra:
// C functions that find the effect by its effect_ref and work on the
// command running on the calling thread.
#pragma once

#include "hostapi/hostapi.h"

namespace Orvyn::Host {

PF_PreRenderCallbacks preRenderCallbacks();
PF_SmartRenderCallbacks smartRenderCallbacks();

} // namespace Orvyn::Host
