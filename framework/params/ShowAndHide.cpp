/*
 * Hands a command's collected visibility list to setParamsVisible under one effect handle.
 */
#include "framework/params/ShowAndHide.hpp"

#include "framework/params/AegpEffectHandle.hpp"

namespace Orvyn {

PF_Err applyVisibility(const CommandContext &ctx, const ParamVisibilityList &list)
{
    const AegpEffectHandle effect(*ctx.in_data);
    setParamsVisible(*ctx.in_data, effect.get(), ctx.params, list.indices, list.visible);
    // A missing suite raises instead of changing this result.
    return PF_Err_NONE;
}

} // namespace Orvyn
