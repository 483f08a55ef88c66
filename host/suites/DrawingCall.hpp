// The bookkeeping every function of the custom-UI, application and drawing
// suites shares: the call is recorded with its arguments and result in the
// command running on this thread, counted for injected failures, and a
// misuse (an unknown reference, a missing argument) is reported as a broken
// contract, as is a call made while the command does not hold the suite
// the function belongs to (used after its release).
#pragma once

#include "host/DrawbotCall.hpp"
#include "host/DrawbotObjects.hpp"
#include "hostapi/hostapi.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvyn::Host {

class DrawingCall {
public:
    // A call of `function` of the suite `suite`, version `version`.
    DrawingCall(const char *function, const char *suite, A_long version);
    DrawingCall(const DrawingCall &) = delete;
    DrawingCall &operator=(const DrawingCall &) = delete;

    // The arguments, filled in by the suite function.
    DrawbotCall &record() { return call_; }

    // The failure a test injected into this call, if any; counts the call.
    // Ask once per call.
    std::optional<PF_Err> injected() const;

    // Records the call with `result` and returns it.
    PF_Err finish(PF_Err result);
    // Reports a broken contract, and records the call as refused.
    PF_Err misuse(const std::string &what);

    // The command the call belongs to (0 when none runs on this thread).
    static std::uint64_t frameId();

private:
    DrawbotCall call_;
};

DrawbotObjects &drawbotObjects();

} // namespace Orvyn::Host
