// What the host saw of one command: its result, every call the plug-in made
// into the host while it ran, and what was left unbalanced or broken.
#pragma once

#include "host/DrawbotCall.hpp"
#include "hostapi/hostapi.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvyn::Host {

enum class HostContextMode {
    Leave, // the host does nothing about GL around the command
    Own,   // the host's own EGL context is current, with a marker state
    None   // no context is current when the command starts
};

// Whether the host's GL state came back after a command.
struct HostContextReport {
    HostContextMode mode = HostContextMode::Leave;
    bool hostContextCurrent = false; // Own: the host's context is current again
    bool markerIntact = false;       // Own: its marker clear colour is unchanged
    bool noContextCurrent = false;   // None: still no context current
    bool restored() const
    {
        switch (mode) {
        case HostContextMode::Own:
            return hostContextCurrent && markerIntact;
        case HostContextMode::None:
            return noContextCurrent;
        default:
            return true;
        }
    }
};

struct CommandRecord {
    PF_Cmd command = 0;
    PF_Err returnCode = PF_Err_NONE;
    // Each call into the host, in order, e.g. `AcquireSuite("PF ANSI Suite", 1)`.
    std::vector<std::string> calls;
    // The calls of the custom-UI, application and drawing suites among
    // them, with their arguments (DrawbotCall.hpp).
    std::vector<DrawbotCall> drawing;
    // Suites, parameter checkouts, handles, effect handles, streams and
    // drawing objects the command acquired or made and did not give back
    // (or gave back twice).
    std::vector<std::string> imbalances;
    // Broken contracts: PiPL mismatch after global set-up, a parameter count
    // that disagrees with add_param, writes outside an image, misuse of a
    // callback (unknown handle, check-in without checkout, ...).
    std::vector<std::string> violations;
    // Whether any byte of the out-data changed.
    bool outDataWritten = false;
    // out_data.return_msg after the command.
    std::string returnMessage;
    std::optional<HostContextReport> hostContext;

    bool balanced() const { return imbalances.empty(); }
    bool clean() const { return imbalances.empty() && violations.empty(); }
    // Calls whose text starts with `prefix`, e.g. "add_param".
    std::size_t countCalls(const std::string &prefix) const
    {
        std::size_t n = 0;
        for (const auto &call : calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // The drawing calls of the named function, in order.
    std::vector<DrawbotCall> drawingCalls(const std::string &function) const
    {
        std::vector<DrawbotCall> found;
        for (const auto &call : drawing)
            if (call.function == function)
                found.push_back(call);
        return found;
    }
};

// Text for test messages: the command, its result and every problem.
std::string describe(const CommandRecord &record);

} // namespace Orvyn::Host
