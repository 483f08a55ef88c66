// The host's application-level handle of the running effect instance, for
// the stream calls that show and hide parameters. Held for one command.
#pragma once

#include "hostapi/suite_holder.hpp"

namespace Orvyn {

class AegpEffectHandle {
public:
    // Acquires "AEGP Effect Suite" 2 and "AEGP PF Interface Suite" 1, in
    // that order, and gets the handle of in_data's effect_ref (plug-in id
    // 0). Raises 13 when a suite is missing and the host's error when it
    // gives no handle; whatever was acquired is released again.
    explicit AegpEffectHandle(PF_InData &in_data);
    // Disposes of the handle, then releases the suites last-first.
    ~AegpEffectHandle();

    AegpEffectHandle(const AegpEffectHandle &) = delete;
    AegpEffectHandle &operator=(const AegpEffectHandle &) = delete;

    AEGP_EffectRefH get() const noexcept { return handle_; }

private:
    SuiteHolder<AEGP_EffectSuite2> effectSuite_;
    SuiteHolder<AEGP_PFInterfaceSuite1> pfInterface_;
    AEGP_EffectRefH handle_ = nullptr;
};

} // namespace Orvyn
