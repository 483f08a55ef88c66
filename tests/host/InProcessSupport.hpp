// In-process plug-ins for the host's tests: entry points of this test
// executable, registered with the host, each with its own PiPL. Global
// set-up writes the PiPL's version and flags, parameter set-up adds the
// slot's parameters after the input layer, and every other command runs
// the slot's handler.
//
// Every Tag is one entry point and one plug-in for the whole process, so
// each test uses tags of its own.
#pragma once

#include "host/Host.hpp"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Orvyn::Host::Testing {

struct RawCall {
    PF_Cmd cmd;
    PF_InData *in_data;
    PF_OutData *out_data;
    PF_ParamDef **params;
    PF_LayerDef *output;
    void *extra;
};
using RawHandler = std::function<PF_Err(const RawCall &)>;

// A PiPL record that the host accepts, for a test plug-in.
PF_PiPL testPiPL(const char *matchName, PF_OutFlags outFlags = 0, PF_OutFlags2 outFlags2 = 0);

// A layer parameter declared with `defaultLayer`.
PF_ParamDef layerParamDef(A_long id, const char *name, A_long defaultLayer = PF_LayerDefault_NONE);

template <int Tag>
class InProcessPlugin {
public:
    static inline std::vector<PF_ParamDef> parameters;
    static inline RawHandler handler;

    // Registers the slot under `matchName` on first use.
    static std::shared_ptr<PluginLibrary> library(const char *matchName, PF_OutFlags outFlags = 0,
                                                  PF_OutFlags2 outFlags2 = 0)
    {
        if (pipl_.record_size == 0)
            pipl_ = testPiPL(matchName, outFlags, outFlags2);
        return registerInProcessPlugin(pipl_, entry);
    }

    static PF_Err entry(PF_Cmd cmd, PF_InData *in_data, PF_OutData *out_data, PF_ParamDef *params[],
                        PF_LayerDef *output, void *extra)
    {
        switch (cmd) {
        case PF_Cmd_GLOBAL_SETUP:
            out_data->my_version = pipl_.version;
            out_data->out_flags = pipl_.out_flags;
            out_data->out_flags2 = pipl_.out_flags2;
            return PF_Err_NONE;
        case PF_Cmd_PARAMS_SETUP:
            out_data->num_params = static_cast<A_long>(parameters.size() + 1);
            for (PF_ParamDef def : parameters)
                if (const PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def))
                    return err;
            return PF_Err_NONE;
        default:
            return handler ? handler(RawCall{cmd, in_data, out_data, params, output, extra}) : PF_Err_NONE;
        }
    }

private:
    static inline PF_PiPL pipl_{};
};

} // namespace Orvyn::Host::Testing
