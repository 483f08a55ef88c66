// The subcommands of qxrender, one function each, found by name in one
// table (the render command joins it as one more entry).
#pragma once

#include "Invocation.hpp"

#include <iosfwd>
#include <string_view>

namespace Orvyn::Tools {

struct Subcommand {
    const char *name;
    const char *usage;  // e.g. "about NAME"
    const char *summary;
    std::size_t minArguments;
    std::size_t maxArguments;
    // Returns the exit status; throws Host::HostError for a failure worth a
    // message (exit status 1) and UsageError for bad usage.
    int (*run)(const Invocation &invocation, std::ostream &out, std::ostream &err);
};

// Null for an unknown name.
const Subcommand *findSubcommand(std::string_view name);
void printUsage(std::ostream &out);

} // namespace Orvyn::Tools
