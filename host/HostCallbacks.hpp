// The callback tables the host puts into every PF_InData.
#pragma once

#include "hostapi/hostapi.h"

namespace Orvyn::Host {

// checkout_param, checkin_param, add_param, register_ui.
PF_InteractCallbacks makeInteractCallbacks();
// get_pixel_data8/16 (strict about the depth), host_dispose_handle, ANSI
// sprintf and strcpy.
PF_UtilCallbacks makeUtilCallbacks();

} // namespace Orvyn::Host
