// The subcommands of qxrender, one function each, found by name in one
// table.
#pragma once

#include "Invocation.hpp"

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace Orvyn::Tools {

struct Subcommand {
    const char *name;
    const char *usage;  // e.g. "about NAME"
    const char *summary;
    std::size_t minArguments;
    std::size_t maxArguments;
    // Whether the words after the name may include options of its own
    // (passed on in Invocation::arguments), or only the global ones.
    bool takesOptions;
    // Returns the exit status; throws Host::HostError or ToolError for a
    // failure worth a message (exit status 1) and UsageError for bad usage.
    int (*run)(const Invocation &invocation, std::ostream &out, std::ostream &err);
};

// Null for an unknown name.
const Subcommand *findSubcommand(std::string_view name);
// Whether `name` is a subcommand with options of its own.
bool takesOptions(std::string_view name);
void printUsage(std::ostream &out);

} // namespace Orvyn::Tools
