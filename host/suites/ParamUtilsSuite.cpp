// "PF Param Utils Suite" 3: PF_UpdateParamUI is recorded per effect (index
// and the UI flags of the definition passed).
#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/Effect.hpp"
#include "host/suites/HostSuites.hpp"

namespace Orvyn::Host {

namespace {

PF_Err updateParamUI(PF_ProgPtr ref, PF_ParamIndex index, const PF_ParamDef *def)
{
    return guardCallback("PF_UpdateParamUI", [&]() -> PF_Err {
        logHostCall("PF_UpdateParamUI(" + std::to_string(index) + ")");
        if (auto failure = injectedFailure("PF_UpdateParamUI"))
            return *failure;
        Effect *effect = Application::instance().effectFor(ref);
        if (effect == nullptr) {
            reportViolation("PF_UpdateParamUI with an unknown effect_ref");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        if (!effect->params().contains(index))
            return PF_Err_INVALID_INDEX;
        effect->noteUpdateParamUI(index, def);
        return PF_Err_NONE;
    });
}

} // namespace

const PF_ParamUtilsSuite3 *paramUtilsSuite()
{
    static const PF_ParamUtilsSuite3 suite{updateParamUI};
    return &suite;
}

} // namespace Orvyn::Host
