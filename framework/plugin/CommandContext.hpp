// The arguments of one call of the entry point, as the effect's handlers see
// them.
#pragma once

#include "hostapi/hostapi.h"

namespace Orvyn {

struct CommandContext {
    PF_Cmd cmd;
    PF_InData *in_data;
    PF_OutData *out_data;
    PF_ParamDef **params;
    PF_LayerDef *output;
    void *extra;

    template <class Extra>
    Extra *extraAs() const noexcept
    {
        return static_cast<Extra *>(extra);
    }
};

} // namespace Orvyn
