// The parameter callbacks of a command: checkout and check-in of parameter
// copies, add_param during parameter set-up, and register_ui.
#include "host/Effect.hpp"

#include "host/Application.hpp"

#include <algorithm>

namespace Orvyn::Host {

PF_Err Effect::checkoutParam(PF_ParamIndex index, const CommandTime &time, PF_ParamDef *param)
{
    // The command running on this thread supplies the layer size, the input and the storage for
    // layer copies, so a checkout has no meaning without one.
    CommandCall *call = callOnThisThread();
    if (call == nullptr) {
        reportViolation("checkout_param outside a command of its effect");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (!params_.contains(index))
        return PF_Err_INVALID_INDEX;
    // Injected failures are asked for only once the index is known to be valid, and before param
    // is written, so a failed checkout leaves nothing to check in.
    if (auto failure = injection_.nextFailure("checkout_param"))
        return *failure;
    if (auto failure = injection_.checkoutFailure(index))
        return *failure;
    PF_ParamDef def = params_.valueAt(index, time, call->geometry.width, call->geometry.height);
    // Pixel copies made for the world go into the call's layerCopies, which keeps them alive after
    // this function returns.
    if (def.param_type == PF_Param_LAYER)
        def.u.ld = layerWorld(*call, index, params_.at(index).declared().u.ld.default_layer, call->layerCopies);
    *param = def;
    std::lock_guard lock(mutex_);
    call->paramCheckouts.push_back({param, index});
    return PF_Err_NONE;
}

PF_Err Effect::checkinParam(PF_ParamDef *param)
{
    // A copy is known by the address it was checked out into, which says
    // which index it is; never by its type and id, which two parameters
    // may share.
    CommandCall *call = callOnThisThread();
    std::unique_lock lock(mutex_);
    auto *checkouts = call != nullptr ? &call->paramCheckouts : nullptr;
    // Searches from the newest entry, so if one address was checked out into twice, the later
    // checkout is returned first.
    auto found = checkouts != nullptr ? std::find_if(checkouts->rbegin(), checkouts->rend(),
                                                     [&](const auto &c) { return c.address == param; })
                                      : decltype(checkouts->rbegin()){};
    if (checkouts == nullptr || found == checkouts->rend()) {
        lock.unlock();
        reportViolation("check-in of a parameter that is not checked out");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    lock.unlock();
    // An injected failure returns before the erase, so the parameter still counts as checked out.
    if (auto failure = injection_.nextFailure("checkin_param"))
        return *failure;
    lock.lock();
    // A reverse iterator's base lies one element past the one it refers to, so it is advanced
    // first. With three entries and the last one found, base would be the end, while the advanced
    // base is entry 2.
    checkouts->erase(std::next(found).base());
    return PF_Err_NONE;
}

PF_Err Effect::addParam(PF_ParamIndex index, const PF_ParamDef &def)
{
    CommandCall *call = callOnThisThread();
    if (call == nullptr || call->frame.command() != PF_Cmd_PARAMS_SETUP) {
        reportViolation("add_param outside parameter set-up");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (auto failure = injection_.nextFailure("add_param"))
        return *failure;
    // -1 means append; any other index must be the next free one. With only the input layer
    // present, -1 and 1 are accepted, while 0 and 2 are refused.
    if (index != -1 && index != static_cast<PF_ParamIndex>(params_.size()))
        return PF_Err_INVALID_INDEX;
    // Warnings are reported as violations, but the parameter has been added and the call still
    // succeeds.
    for (auto &warning : params_.add(def))
        reportViolation(std::move(warning));
    return PF_Err_NONE;
}

PF_Err Effect::registerUI(const PF_CustomUIInfo &info)
{
    CommandCall *call = callOnThisThread();
    if (call == nullptr || call->frame.command() != PF_Cmd_PARAMS_SETUP) {
        reportViolation("register_ui outside parameter set-up");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (auto failure = injection_.nextFailure("register_ui"))
        return *failure;
    // A later registration in the same set-up replaces the earlier one.
    std::lock_guard lock(mutex_);
    registeredUI_ = info;
    return PF_Err_NONE;
}

} // namespace Orvyn::Host
