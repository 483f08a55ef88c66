// "AEGP Utility Suite" 13: AEGP_RegisterWithAEGP records the name, on the
// application and on the effect whose command made the call.
#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/CommandFrame.hpp"
#include "host/Effect.hpp"
#include "host/suites/HostSuites.hpp"

namespace Orvyn::Host {

namespace {

A_Err registerWithAEGP(AEGP_GlobalRefcon, const A_char *name, AEGP_PluginID *pluginId)
{
    return guardCallback("AEGP_RegisterWithAEGP", [&]() -> A_Err {
        logHostCall(std::string("AEGP_RegisterWithAEGP(\"") + (name != nullptr ? name : "(null)") + "\")");
        if (auto failure = injectedFailure("AEGP_RegisterWithAEGP"))
            return *failure;
        if (name == nullptr || pluginId == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        *pluginId = Application::instance().registerPluginName(name);
        if (CommandFrame *frame = CommandFrame::current(); frame != nullptr && frame->effect() != nullptr)
            frame->effect()->noteRegistration(name);
        return PF_Err_NONE;
    });
}

} // namespace

const AEGP_UtilitySuite13 *utilitySuite()
{
    static const AEGP_UtilitySuite13 suite{registerWithAEGP};
    return &suite;
}

} // namespace Orvyn::Host
