#include "framework/params/ParamCheckout.hpp"

namespace Orvyn {

ParamCheckout::ParamCheckout(PF_InData &in_data, PF_ParamIndex index) noexcept : in_data_(in_data)
{
    error_ = in_data.inter.checkout_param(in_data.effect_ref, index, in_data.current_time, in_data.time_step,
                                          in_data.time_scale, &def_);
}

ParamCheckout::~ParamCheckout()
{
    // The host's answer to a check-in changes nothing for the caller.
    (void)checkIn();
}

PF_Err ParamCheckout::checkIn() noexcept
{
    if (!checkedOut() || checkedIn_)
        return PF_Err_NONE;
    checkedIn_ = true;
    return in_data_.inter.checkin_param(in_data_.effect_ref, &def_);
}

} // namespace Orvyn
