/* The whole host effect interface in one include. */
#ifndef QX_HOSTAPI_HOSTAPI_H
#define QX_HOSTAPI_HOSTAPI_H

#include "hostapi/pf_basic.h"
#include "hostapi/pf_world.h"
#include "hostapi/pf_params.h"
#include "hostapi/pf_effect.h"
#include "hostapi/pf_suites.h"
#include "hostapi/aegp_suites.h"
#include "hostapi/drawbot_suites.h"
#include "hostapi/pf_pipl.h"

#endif
