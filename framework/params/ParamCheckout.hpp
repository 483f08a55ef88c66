// One effect parameter checked out of the host, checked in again when the
// object goes, on every path out of the scope.
#pragma once

#include "hostapi/hostapi.h"

namespace Orvyn {

class ParamCheckout {
public:
    // Checks parameter `index` out at the command's current time (in_data's
    // current_time, time_step and time_scale). A failed checkout is not
    // raised: checkedOut() is false, the definition stays cleared and there
    // is nothing to check in.
    ParamCheckout(PF_InData &in_data, PF_ParamIndex index) noexcept;
    ~ParamCheckout();

    // The host knows the copy by its address until the check-in, so it
    // stays where it was checked out.
    ParamCheckout(const ParamCheckout &) = delete;
    ParamCheckout &operator=(const ParamCheckout &) = delete;

    bool checkedOut() const noexcept { return error_ == PF_Err_NONE; }
    // The host's answer to the checkout.
    PF_Err error() const noexcept { return error_; }

    // Checks the copy in now and returns the host's answer, for callers that
    // report it; the object then has nothing left to check in. 0 when
    // nothing is checked out (a failed checkout, or checked in already).
    PF_Err checkIn() noexcept;

    // The checked-out copy; valid until the check-in.
    const PF_ParamDef &def() const noexcept { return def_; }
    PF_ParamType type() const noexcept { return def_.param_type; }

private:
    PF_InData &in_data_;
    PF_ParamDef def_{};
    PF_Err error_ = PF_Err_NONE;
    bool checkedIn_ = false;
};

} // namespace Orvyn
