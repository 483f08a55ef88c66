// What every subcommand needs to reach a plug-in: finding it by name,
// keeping its diagnostics off our standard output, and reading the
// host's record of a command.
#pragma once

#include "Invocation.hpp"
#include "host/Host.hpp"

#include <iosfwd>
#include <memory>
#include <string>

namespace Orvyn::Tools {

// Plug-ins print diagnostics (a banner for every GL context they make) on
// standard output. While one of our commands runs they go to standard error
// instead, so that what this tool prints can be read by other programs.
// Anything the tool itself prints to standard output meanwhile goes there
// too, so print results after the scope ends.
class PluginOutputToStderr {
public:
    PluginOutputToStderr();
    ~PluginOutputToStderr();
    PluginOutputToStderr(const PluginOutputToStderr &) = delete;
    PluginOutputToStderr &operator=(const PluginOutputToStderr &) = delete;

private:
    int saved_ = -1;
};

// The plug-in called `name` in the invocation's folder; problems with other
// files of the folder are shown on `err`, since one of them may be the
// plug-in that was meant. Throws Host::HostError when there is none.
std::shared_ptr<Host::PluginLibrary> namedPlugin(const Invocation &invocation, const std::string &name,
                                                 std::ostream &err);

// Throws Host::HostError naming the effect and `what` when the command failed.
void requireSuccess(const Host::CommandRecord &record, const Host::Effect &effect, const char *what);

// Every contract the plug-in broke in the command, as warnings.
void reportViolations(const Host::CommandRecord &record, std::ostream &err);

} // namespace Orvyn::Tools
