#include "Subcommands.hpp"

#include "ParamTable.hpp"
#include "host/Host.hpp"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <ostream>

#include <unistd.h>

namespace Orvyn::Tools {

namespace {

using Host::CommandRecord;
using Host::Effect;
using Host::HostError;
using Host::PluginCatalog;

void requireSuccess(const CommandRecord &record, const Effect &effect, const char *what);

// Plug-ins print diagnostics (a banner for every GL context they make) on
// standard output. While one of our commands runs they go to standard error
// instead, so that what this tool prints can be read by other programs.
class PluginOutputToStderr {
public:
    PluginOutputToStderr()
    {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        if (saved_ >= 0)
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~PluginOutputToStderr()
    {
        std::fflush(stdout);
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
    }
    PluginOutputToStderr(const PluginOutputToStderr &) = delete;
    PluginOutputToStderr &operator=(const PluginOutputToStderr &) = delete;

private:
    int saved_ = -1;
};

// The about text on one line: its lines are separated by carriage returns.
std::string aboutText(Effect &effect)
{
    CommandRecord about;
    {
        PluginOutputToStderr quiet;
        about = effect.about();
    }
    requireSuccess(about, effect, "the about command");
    std::string text = about.returnMessage;
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

void reportProblems(const PluginCatalog &catalog, std::ostream &err)
{
    for (const auto &problem : catalog.problems())
        err << "qxrender: " << problem.message << '\n';
}

// The plug-in a subcommand names; problems with other files of the folder
// are shown, since one of them may be the plug-in that was meant.
std::shared_ptr<Host::PluginLibrary> namedPlugin(const Invocation &invocation, std::ostream &err)
{
    const PluginCatalog catalog = PluginCatalog::scan(invocation.pluginDirectory);
    auto plugin = catalog.find(invocation.arguments.at(0));
    if (!plugin) {
        reportProblems(catalog, err);
        catalog.require(invocation.arguments.at(0)); // throws with the message
    }
    return plugin;
}

void requireSuccess(const CommandRecord &record, const Effect &effect, const char *what)
{
    if (record.returnCode != PF_Err_NONE)
        throw HostError("\"" + effect.pipl().name + "\" failed " + what + " with error " +
                        std::to_string(record.returnCode));
}

void reportViolations(const CommandRecord &record, std::ostream &err)
{
    for (const auto &violation : record.violations)
        err << "qxrender: warning: " << violation << '\n';
}

int runList(const Invocation &invocation, std::ostream &out, std::ostream &err)
{
    const PluginCatalog catalog = PluginCatalog::scan(invocation.pluginDirectory);
    std::size_t nameWidth = 4;
    std::size_t matchWidth = 10;
    for (const auto &plugin : catalog.plugins()) {
        nameWidth = std::max(nameWidth, plugin->pipl().name.size());
        matchWidth = std::max(matchWidth, plugin->pipl().matchName.size());
    }
    if (catalog.plugins().empty()) {
        err << "qxrender: no plug-ins in " << invocation.pluginDirectory.string() << '\n';
    } else {
        out << std::left << std::setw(int(nameWidth) + 2) << "NAME" << std::setw(10) << "CATEGORY"
            << std::setw(int(matchWidth) + 2) << "MATCH NAME" << std::setw(9) << "VERSION"
            << "ABOUT\n";
        for (const auto &plugin : catalog.plugins()) {
            const Host::PiPLInfo &pipl = plugin->pipl();
            std::string about;
            try {
                Effect effect(plugin);
                for (const char c : aboutText(effect))
                    about += c == '\n' ? std::string(" / ") : std::string(1, c);
            } catch (const HostError &error) {
                about = std::string("(") + error.what() + ")";
            }
            out << std::setw(int(nameWidth) + 2) << pipl.name << std::setw(10) << pipl.category
                << std::setw(int(matchWidth) + 2) << pipl.matchName << std::setw(9)
                << (std::to_string(pipl.versionMajor()) + '.' + std::to_string(pipl.versionMinor()))
                << about << '\n';
        }
    }
    reportProblems(catalog, err);
    return catalog.problems().empty() ? 0 : 1;
}

int runAbout(const Invocation &invocation, std::ostream &out, std::ostream &err)
{
    Effect effect(namedPlugin(invocation, err));
    out << aboutText(effect) << '\n';
    reportViolations(effect.history().back(), err);
    return 0;
}

int runParams(const Invocation &invocation, std::ostream &out, std::ostream &err)
{
    Effect effect(namedPlugin(invocation, err));
    {
        PluginOutputToStderr quiet;
        const CommandRecord setup = effect.globalSetup();
        requireSuccess(setup, effect, "global set-up");
        reportViolations(setup, err);
        const CommandRecord params = effect.paramsSetup();
        requireSuccess(params, effect, "parameter set-up");
        reportViolations(params, err);
    }
    out << formatParamTable(effect.params());
    return 0;
}

const Subcommand kSubcommands[] = {
    {"list", "list", "every plug-in found: name, category, match name, version, about text", 0, 0, runList},
    {"about", "about NAME", "the about text of a plug-in", 1, 1, runAbout},
    {"params", "params NAME", "the parameters of a plug-in as the host received them", 1, 1, runParams},
};

} // namespace

const Subcommand *findSubcommand(std::string_view name)
{
    for (const Subcommand &subcommand : kSubcommands)
        if (name == subcommand.name)
            return &subcommand;
    return nullptr;
}

void printUsage(std::ostream &out)
{
    out << "usage: qxrender [--plugins DIR] COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const Subcommand &subcommand : kSubcommands)
        out << "  " << std::left << std::setw(14) << subcommand.usage << subcommand.summary << '\n';
    out << "\nNAME is a plug-in's display name or match name.\n"
           "--plugins DIR  the plug-in folder (default: the executable's ../plugins)\n";
}

} // namespace Orvyn::Tools
