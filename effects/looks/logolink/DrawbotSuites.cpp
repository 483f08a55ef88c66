/*
 * Acquires the suites one after another, each only while those before it succeeded.
 */
#include "DrawbotSuites.hpp"

namespace Orvyn {

PF_Err DrawbotSuites::acquire(const PF_PicaBasicSuite *basic)
{
    PF_Err err = draw.tryAcquire(basic);
    if (err == PF_Err_NONE)
        err = supplier.tryAcquire(basic);
    if (err == PF_Err_NONE)
        err = surface.tryAcquire(basic);
    if (err == PF_Err_NONE)
        err = path.tryAcquire(basic);
    if (err != PF_Err_NONE) {
        // Emptied in reverse order of acquisition, whichever suite was refused.
        path = {};
        surface = {};
        supplier = {};
        draw = {};
    }
    return err;
}

} // namespace Orvyn
