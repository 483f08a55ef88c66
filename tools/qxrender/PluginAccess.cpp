#include "PluginAccess.hpp"

#include <cstdio>
#include <ostream>

#include <unistd.h>

namespace Orvyn::Tools {

namespace {

bool verboseOutput = false;

// The file plug-in output is kept in, made on first use; null when none
// could be made (the output then goes to standard error).
std::FILE *keptOutput()
{
    static std::FILE *file = std::tmpfile();
    return file;
}

} // namespace

void PluginOutputScope::setVerbose(bool verbose)
{
    verboseOutput = verbose;
}

PluginOutputScope::PluginOutputScope()
{
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    if (saved_ < 0)
        return;
    std::FILE *kept = verboseOutput ? nullptr : keptOutput();
    ::dup2(kept != nullptr ? ::fileno(kept) : STDERR_FILENO, STDOUT_FILENO);
}

PluginOutputScope::~PluginOutputScope()
{
    std::fflush(stdout);
    if (saved_ >= 0) {
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
}

void showKeptPluginOutput(std::ostream &err)
{
    std::FILE *kept = verboseOutput ? nullptr : keptOutput();
    if (kept == nullptr)
        return;
    std::fflush(stdout);
    std::rewind(kept);
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, kept)) > 0)
        err.write(buffer, static_cast<std::streamsize>(read));
    // Shown once: what comes later starts a new record.
    std::fflush(kept);
    if (::ftruncate(::fileno(kept), 0) == 0)
        std::rewind(kept);
    err.flush();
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
    if (record.returnCode == PF_Err_NONE)
        return;
    // The plug-in's own message, when it gave one, says why.
    std::string reason;
    if (!record.returnMessage.empty())
        reason = ": " + record.returnMessage;
    throw Host::HostError("\"" + effect.pipl().name + "\" failed " + what + " with error " +
                          std::to_string(record.returnCode) + reason);
}

void reportViolations(const Host::CommandRecord &record, std::ostream &err)
{
    for (const auto &violation : record.violations)
        err << "qxrender: warning: " << violation << '\n';
}

} // namespace Orvyn::Tools
