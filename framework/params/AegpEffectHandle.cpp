/*
 * Obtains the effect handle on construction and disposes of it on destruction, using suites held
 * as members for the same span.
 */
#include "framework/params/AegpEffectHandle.hpp"

namespace Orvyn {

AegpEffectHandle::AegpEffectHandle(PF_InData &in_data)
    : effectSuite_(in_data.pica_basicP), pfInterface_(in_data.pica_basicP)
{
    AEGP_EffectRefH handle = nullptr;
    const A_Err error = pfInterface_->AEGP_GetNewEffectForEffect(0, in_data.effect_ref, &handle);
    // A throw here skips this class's destructor, since construction is unfinished, but the suite
    // members are still destroyed.
    if (error != PF_Err_NONE)
        throw static_cast<int>(error);
    if (handle == nullptr)
        throw static_cast<int>(PF_Err_BAD_CALLBACK_PARAM);
    handle_ = handle;
}

AegpEffectHandle::~AegpEffectHandle()
{
    // Members are destroyed after this body, so effectSuite_ is still held for the call.
    effectSuite_->AEGP_DisposeEffect(handle_);
}

} // namespace Orvyn
