// "AEGP PF Interface Suite" 1 and "AEGP Effect Suite" 2: effect handles for
// an effect_ref (any plug-in id is accepted, 0 included), comp time, and the
// effect's composition camera (CompositionCamera.hpp).
#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/CommandFrame.hpp"
#include "host/Effect.hpp"
#include "host/suites/HostSuites.hpp"

#include <cmath>

namespace Orvyn::Host {

namespace {

// The handle is registered under the id of the command running on this thread, or under 0 when
// none runs. The output is set to null before the effect is looked up, so every failure after that
// point leaves the caller a null handle.
A_Err newEffectForEffect(AEGP_PluginID, PF_ProgPtr ref, AEGP_EffectRefH *effectHandle)
{
    return guardCallback("AEGP_GetNewEffectForEffect", [&]() -> A_Err {
        logHostCall("AEGP_GetNewEffectForEffect");
        if (effectHandle == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        *effectHandle = nullptr;
        Effect *effect = Application::instance().effectFor(ref);
        if (effect == nullptr) {
            reportViolation("AEGP_GetNewEffectForEffect with an unknown effect_ref");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // Asked after the argument checks, so a call refused for its effect_ref never reaches the
        // injection.
        if (const auto failure = injectedFailure("AEGP_GetNewEffectForEffect"))
            return *failure;
        CommandFrame *frame = CommandFrame::current();
        *effectHandle = Application::instance().aegp().newEffectHandle(effect, frame != nullptr ? frame->id() : 0);
        return PF_Err_NONE;
    });
}

// Effect time is layer time; the layer starts at layerStart() seconds into
// its composition.
A_Err convertEffectToCompTime(PF_ProgPtr ref, A_long time, A_u_long scale, A_Time *compTime)
{
    return guardCallback("AEGP_ConvertEffectToCompTime", [&]() -> A_Err {
        logHostCall("AEGP_ConvertEffectToCompTime");
        Effect *effect = Application::instance().effectFor(ref);
        if (compTime == nullptr || effect == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        if (auto failure = injectedFailure("AEGP_ConvertEffectToCompTime", effect))
            return *failure;
        // The layer start is turned into units of the caller's own scale and rounded to the
        // nearest one, so the sum needs no change of scale: a layer starting at 1.5 s with scale
        // 24 gives 36, and effect time 10 becomes 46/24.
        const auto start = static_cast<A_long>(std::llround(effect->layerStart() * static_cast<double>(scale)));
        *compTime = A_Time{time + start, scale};
        return PF_Err_NONE;
    });
}

// The camera the test set for that composition time, or the default one.
A_Err effectCameraMatrix(PF_ProgPtr ref, const A_Time *compTime, A_Matrix4 *matrix, A_FpLong *distance,
                         A_short *planeWidth, A_short *planeHeight)
{
    return guardCallback("AEGP_GetEffectCameraMatrix", [&]() -> A_Err {
        logHostCall("AEGP_GetEffectCameraMatrix");
        Effect *effect = Application::instance().effectFor(ref);
        // A scale of 0 makes the time a fraction without a value, so it is refused before
        // cameraAt() gets it.
        if (effect == nullptr || compTime == nullptr || compTime->scale == 0)
            return PF_Err_BAD_CALLBACK_PARAM;
        if (auto failure = injectedFailure("AEGP_GetEffectCameraMatrix", effect))
            return *failure;
        const HostCamera camera = effect->cameraAt(*compTime);
        // Each output is optional and skipped when null. All four come from the one camera fetched
        // above, so they describe the same moment.
        if (matrix != nullptr)
            *matrix = camera.matrix;
        if (distance != nullptr)
            *distance = camera.distanceToImagePlane;
        if (planeWidth != nullptr)
            *planeWidth = camera.planeWidth;
        if (planeHeight != nullptr)
            *planeHeight = camera.planeHeight;
        return PF_Err_NONE;
    });
}

A_Err disposeEffect(AEGP_EffectRefH effectHandle)
{
    return guardCallback("AEGP_DisposeEffect", [&]() -> A_Err {
        logHostCall("AEGP_DisposeEffect");
        // An injected failure returns before the table is touched, so the handle stays live and
        // can still be disposed of.
        if (auto failure = injectedFailure("AEGP_DisposeEffect"))
            return *failure;
        if (!Application::instance().aegp().disposeEffectHandle(effectHandle)) {
            reportViolation("AEGP_DisposeEffect of an unknown effect handle");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        return PF_Err_NONE;
    });
}

} // namespace

const AEGP_PFInterfaceSuite1 *pfInterfaceSuite()
{
    // The initialiser is positional: the functions must stand in the order of the suite's members.
    // Being static, the table keeps one address that callers may hold on to.
    static const AEGP_PFInterfaceSuite1 suite{newEffectForEffect, convertEffectToCompTime, effectCameraMatrix};
    return &suite;
}

const AEGP_EffectSuite2 *effectSuite()
{
    static const AEGP_EffectSuite2 suite{disposeEffect};
    return &suite;
}

} // namespace Orvyn::Host
