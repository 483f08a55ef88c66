#include "PluginAccess.hpp"

#include <cstdio>
#include <ostream>

#include <unistd.h>

namespace Orvyn::Tools {

PluginOutputToStderr::PluginOutputToStderr()
{
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    if (saved_ >= 0)
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

PluginOutputToStderr::~PluginOutputToStderr()
{
    std::fflush(stdout);
    if (saved_ >= 0) {
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
}

std::shared_ptr<Host::PluginLibrary> namedPlugin(const Invocation &invocation, const std::string &name,
                                                 std::ostream &err)
{
    const Host::PluginCatalog catalog = Host::PluginCatalog::scan(invocation.pluginDirectory);
    auto plugin = catalog.find(name);
    if (!plugin) {
        for (const auto &problem : catalog.problems())
            err << "qxrender: " << problem.message << '\n';
        catalog.require(name); // throws with the message
    }
    return plugin;
}

void requireSuccess(const Host::CommandRecord &record, const Host::Effect &effect, const char *what)
{
    if (record.returnCode != PF_Err_NONE)
        throw Host::HostError("\"" + effect.pipl().name + "\" failed " + what + " with error " +
                              std::to_string(record.returnCode));
}

void reportViolations(const Host::CommandRecord &record, std::ostream &err)
{
    for (const auto &violation : record.violations)
        err << "qxrender: warning: " << violation << '\n';
}

} // namespace Orvyn::Tools
