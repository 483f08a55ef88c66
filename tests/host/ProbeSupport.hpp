// Driving the probe plug-in from tests.
#pragma once

#include "host/Host.hpp"
#include "probe/ProbeProtocol.h"

#include <memory>
#include <vector>

namespace Orvyn::Host::Testing {

// Builds a script op: Op(PROBE_CHECKOUT).index(1).slot(0).
class Op {
public:
    explicit Op(ProbeOpCode code) { op_.code = code; }
    Op &name(const char *value) { op_.name = value; return *this; }
    Op &version(A_long value) { op_.version = value; return *this; }
    Op &index(A_long value) { op_.index = value; return *this; }
    Op &slot(A_long value) { op_.slot = value; return *this; }
    Op &other(A_long value) { op_.other = value; return *this; }
    Op &set(bool value) { op_.set = value ? 1 : 0; return *this; }
    Op &offset(long long value) { op_.offset = value; return *this; }
    operator ProbeOp() const { return op_; }

private:
    ProbeOp op_{};
};

// The probe ("QX Probe", every parameter type) and its lite twin ("QX Probe
// Lite", no parameters), from the test plug-in directory.
std::shared_ptr<PluginLibrary> probeLibrary();
std::shared_ptr<PluginLibrary> liteProbeLibrary();
// "QX Probe Smart": smart render, deep and float colour.
std::shared_ptr<PluginLibrary> smartProbeLibrary();

// Sends the probe its configuration; the scripts it names must outlive the
// commands that run them.
CommandRecord configure(Effect &effect, const ProbeConfig &config);

// Runs `ops` in the probe now; the results land in the ops.
CommandRecord runScript(Effect &effect, std::vector<ProbeOp> &ops, PF_EffectWorld *world = nullptr,
                        bool stopAtError = false);

// An effect of the probe after global set-up and parameter set-up, both
// checked to be clean.
std::unique_ptr<Effect> setUpProbe(const ProbeConfig &config = {});
std::unique_ptr<Effect> setUpProbe(std::shared_ptr<PluginLibrary> library, const ProbeConfig &config = {});

} // namespace Orvyn::Host::Testing
