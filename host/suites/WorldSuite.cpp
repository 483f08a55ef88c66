// "PF World Suite" 2: the pixel format of a world, read from the tag every
// host world carries.
#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/World.hpp"
#include "host/suites/HostSuites.hpp"

namespace Orvyn::Host {

namespace {

PF_Err getPixelFormat(const PF_EffectWorld *world, PF_PixelFormat *format)
{
    return guardCallback("PF_GetPixelFormat", [&]() -> PF_Err {
        logHostCall("PF_GetPixelFormat");
        if (auto failure = injectedFailure("PF_GetPixelFormat"))
            return *failure;
        if (format == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        *format = formatOfWorld(world);
        return *format == PF_PixelFormat_INVALID ? PF_Err_BAD_CALLBACK_PARAM : PF_Err_NONE;
    });
}

} // namespace

const PF_WorldSuite2 *worldSuite()
{
    static const PF_WorldSuite2 suite{getPixelFormat};
    return &suite;
}

} // namespace Orvyn::Host
