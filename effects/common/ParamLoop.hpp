// The parameter loop of effects that check their parameters out themselves
// rather than through the readers: each parameter in turn is checked out at
// the command's current time, used while it is checked out, and checked in.
//
// A failure does not end the render: the loop keeps the first error the
// host answers (to a checkout or a check-in) for the command to return
// after it has rendered, and from then on checks nothing more out, so the
// parameters not read keep whatever value the effect last had. Only a
// parameter that was checked out is checked in: the host must never see a
// check-in of a copy it did not hand out.
#pragma once

#include "framework/params/ParamCheckout.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn {

class ParamLoop {
public:
    explicit ParamLoop(PF_InData &in_data) noexcept : in_data_(in_data) {}

    ParamLoop(const ParamLoop &) = delete;
    ParamLoop &operator=(const ParamLoop &) = delete;

    // Checks parameter `index` out, runs `use(const PF_ParamDef &)` on the
    // checked-out copy and checks it in. Returns whether `use` ran: false
    // after an earlier error or when this checkout fails. Should `use`
    // raise, the parameter is still checked in.
    template <class Use>
    bool read(PF_ParamIndex index, Use &&use)
    {
        if (firstError_ != PF_Err_NONE)
            return false;
        ParamCheckout param(in_data_, index);
        if (!param.checkedOut()) {
            note(param.error());
            return false;
        }
        use(param.def());
        note(param.checkIn());
        return true;
    }

    // The first non-zero answer of the host, 0 when every call succeeded.
    PF_Err firstError() const noexcept { return firstError_; }

private:
    void note(PF_Err err) noexcept
    {
        if (firstError_ == PF_Err_NONE)
            firstError_ = err;
    }

    PF_InData &in_data_;
    PF_Err firstError_ = PF_Err_NONE;
};

} // namespace Orvyn
