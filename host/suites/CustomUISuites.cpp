// "PF Effect Custom UI Suite" 1 and "PF AE App Suite" 6: the drawing of a
// custom-UI draw event, found through the event's context, and the
// application's panel background colour (Application::setBackgroundColor).
#include "host/suites/DrawingCall.hpp"
#include "host/suites/HostSuites.hpp"

#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"

namespace Orvyn::Host {

namespace {

PF_Err getDrawingReference(PF_ContextH context, DRAWBOT_DrawRef *drawing)
{
    return guardCallback("PF_GetDrawingReference", [&]() -> PF_Err {
        DrawingCall call("PF_GetDrawingReference", kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion1);
        if (drawing == nullptr)
            return call.misuse("no place for the drawing reference");
        *drawing = nullptr;
        if (context == nullptr)
            return call.misuse("no context");
        // Only a draw event's context carries a drawing, and only while the
        // event runs.
        auto ref = static_cast<DRAWBOT_DrawRef>(context->host_ref);
        if (ref == nullptr || !drawbotObjects().isDrawing(ref))
            return call.misuse("a context with no drawing (not the context of a running draw event)");
        if (auto error = call.injected())
            return call.finish(*error);
        *drawing = ref;
        return call.finish(PF_Err_NONE);
    });
}

PF_Err appGetBgColor(PF_App_Color *colour)
{
    return guardCallback("PF_AppGetBgColor", [&]() -> PF_Err {
        DrawingCall call("PF_AppGetBgColor", kPFAppSuite, kPFAppSuiteVersion6);
        if (colour == nullptr)
            return call.misuse("no place for the colour");
        if (auto error = call.injected())
            return call.finish(*error);
        *colour = Application::instance().backgroundColor();
        call.record().appColor = *colour;
        return call.finish(PF_Err_NONE);
    });
}

} // namespace

const PF_EffectCustomUISuite1 *customUISuite()
{
    static const PF_EffectCustomUISuite1 suite{getDrawingReference};
    return &suite;
}

const PF_AppSuite6 *appSuite()
{
    static const PF_AppSuite6 suite{appGetBgColor};
    return &suite;
}

} // namespace Orvyn::Host
