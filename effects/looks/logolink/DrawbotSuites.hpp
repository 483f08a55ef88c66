// The four drawing suites a drawn control uses, acquired together for one
// event and released together when the holder goes.
#pragma once

#include "hostapi/suite_holder.hpp"

namespace Orvyn {

struct DrawbotSuites {
    SuiteHolder<DRAWBOT_DrawbotSuite1> draw;
    SuiteHolder<DRAWBOT_SupplierSuite1> supplier;
    SuiteHolder<DRAWBOT_SurfaceSuite2> surface;
    SuiteHolder<DRAWBOT_PathSuite1> path;

    // Acquires "DRAWBOT Draw Suite" 1, "DRAWBOT Supplier Suite" 1,
    // "DRAWBOT Surface Suite" 2 and "DRAWBOT Path Suite" 1, in that order.
    // When one is refused, the host's error is returned and none is held.
    PF_Err acquire(const PF_PicaBasicSuite *basic);
};

} // namespace Orvyn
