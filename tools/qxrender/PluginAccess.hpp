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
// standard output. While one of our commands runs they are kept back, and
// shown on standard error only when the run fails (showKeptPluginOutput) or
// at once with --verbose; either way our standard output carries only the
// tool's own lines. Anything the tool itself prints to standard output
// meanwhile would go the same way, so print results after the scope ends.
class PluginOutputScope {
public:
    PluginOutputScope();
    ~PluginOutputScope();
    PluginOutputScope(const PluginOutputScope &) = delete;
    PluginOutputScope &operator=(const PluginOutputScope &) = delete;

    // --verbose: plug-in output goes to standard error as it comes.
    static void setVerbose(bool verbose);

private:
    int saved_ = -1;
};

// Writes what plug-ins printed and was kept back to `err`, once.
void showKeptPluginOutput(std::ostream &err);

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
