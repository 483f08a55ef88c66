/*
 * Builds the two tables of C functions through which a plug-in calls back into the host. The
 * parameter functions log the call, turn the plug-in's reference into an Effect, check their
 * pointers and forward to that effect. The pixel functions need no effect: they share one template
 * that works from the world alone. The functions defined here run their bodies inside
 * guardCallback.
 */
#include "host/HostCallbacks.hpp"

#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/Effect.hpp"
#include "host/World.hpp"
#include "host/suites/HostSuites.hpp"

#include <cstring>
#include <string>

namespace Orvyn::Host {

namespace {

PF_Err checkoutParam(PF_ProgPtr ref, PF_ParamIndex index, A_long time, A_long step, A_u_long scale,
                     PF_ParamDef *param)
{
    return guardCallback("checkout_param", [&]() -> PF_Err {
        // Logged before any check, so a call that is then refused still shows in the record.
        logHostCall("checkout_param(" + std::to_string(index) + ")");
        Effect *effect = effectOrReport(ref, "checkout_param");
        if (effect == nullptr || param == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        // The three time values travel as one CommandTime, in the order time, step, scale.
        return effect->checkoutParam(index, CommandTime{time, step, scale}, param);
    });
}

PF_Err checkinParam(PF_ProgPtr ref, PF_ParamDef *param)
{
    return guardCallback("checkin_param", [&]() -> PF_Err {
        logHostCall("checkin_param");
        Effect *effect = effectOrReport(ref, "checkin_param");
        if (effect == nullptr || param == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return effect->checkinParam(param);
    });
}

PF_Err addParam(PF_ProgPtr ref, PF_ParamIndex index, PF_ParamDefPtr def)
{
    return guardCallback("add_param", [&]() -> PF_Err {
        // The name is a fixed array that may lack a terminator, so strnlen stops at its size. A
        // null `def` is logged as "(null)" and refused below.
        logHostCall("add_param(" + std::to_string(index) + ", \"" +
                    (def != nullptr ? std::string(def->name, strnlen(def->name, sizeof def->name)) : "(null)") +
                    "\")");
        Effect *effect = effectOrReport(ref, "add_param");
        if (effect == nullptr || def == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return effect->addParam(index, *def);
    });
}

PF_Err registerUI(PF_ProgPtr ref, PF_CustomUIInfo *info)
{
    return guardCallback("register_ui", [&]() -> PF_Err {
        logHostCall("register_ui");
        Effect *effect = effectOrReport(ref, "register_ui");
        if (effect == nullptr || info == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return effect->registerUI(*info);
    });
}

// `Pixel` and `expected` must describe the same depth, because the final cast relies on the format
// check alone. An ARGB128 world matches neither getter and is answered with
// PF_Err_WRONG_PIXEL_DEPTH.
template <class Pixel>
PF_Err pixelData(PF_EffectWorld *world, Pixel **pixels, PF_PixelFormat expected, const char *callback)
{
    logHostCall(callback);
    // Without a place for the answer nothing can be written. Past this check the caller's pointer
    // is cleared first, so every later error leaves it null.
    if (pixels == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    *pixels = nullptr;
    if (world == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    const PF_PixelFormat format = formatOfWorld(world);
    // Comes before the injected failure, so a wrong-depth call is reported as a violation even
    // while a failure is armed for this callback.
    if (format != expected) {
        reportViolation(std::string(callback) + " on a " + formatName(format) + " world");
        return PF_Err_WRONG_PIXEL_DEPTH;
    }
    if (auto failure = injectedFailure(callback))
        return *failure;
    if (const PF_Err refusal = pixelRefusalOfWorld(world); refusal != PF_Err_NONE)
        return refusal;
    if (world->data == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    *pixels = static_cast<Pixel *>(world->data);
    return PF_Err_NONE;
}

// The unnamed second argument is ignored; the pixels come from the world alone.
PF_Err getPixelData8(PF_EffectWorld *world, void *, PF_Pixel8 **pixels)
{
    return guardCallback("get_pixel_data8",
                         [&] { return pixelData(world, pixels, PF_PixelFormat_ARGB32, "get_pixel_data8"); });
}

PF_Err getPixelData16(PF_EffectWorld *world, void *, PF_Pixel16 **pixels)
{
    return guardCallback("get_pixel_data16",
                         [&] { return pixelData(world, pixels, PF_PixelFormat_ARGB64, "get_pixel_data16"); });
}

} // namespace

PF_InteractCallbacks makeInteractCallbacks()
{
    // Value-initialised, so an entry not assigned below stays null instead of holding a stray
    // address.
    PF_InteractCallbacks callbacks{};
    callbacks.checkout_param = checkoutParam;
    callbacks.checkin_param = checkinParam;
    callbacks.add_param = addParam;
    callbacks.register_ui = registerUI;
    return callbacks;
}

PF_UtilCallbacks makeUtilCallbacks()
{
    PF_UtilCallbacks callbacks{};
    callbacks.get_pixel_data8 = getPixelData8;
    callbacks.get_pixel_data16 = getPixelData16;
    // This and the two text functions are not defined in this file, unlike the pixel getters
    // above.
    callbacks.host_dispose_handle = disposeHandle;
    callbacks.ansi.sprintf = hostSprintf;
    callbacks.ansi.strcpy = hostStrcpy;
    return callbacks;
}

} // namespace Orvyn::Host
