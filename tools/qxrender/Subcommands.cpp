/*
 * Holds the table that ties a subcommand's name to its argument limits and function, and the
 * functions that inspect plug-ins without rendering. Listing scans the folder and asks each
 * plug-in for its about text, while the other two reach a single plug-in through namedPlugin.
 * Commands to a plug-in run inside a PluginOutputScope, which must end before results go to `out`,
 * because standard output is redirected meanwhile. Lookup and usage text read the same table, so a
 * new entry shows up in both.
 */
#include "Subcommands.hpp"

#include "ParamTable.hpp"
#include "PluginAccess.hpp"
#include "RenderCommand.hpp"
#include "RenderOptions.hpp"
#include "host/Host.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <ostream>

namespace Orvyn::Tools {

namespace {

using Host::CommandRecord;
using Host::Effect;
using Host::HostError;
using Host::PluginCatalog;

// The about text on one line: its lines are separated by carriage returns.
std::string aboutText(Effect &effect)
{
    // Declared outside the scope so that the record survives it.
    CommandRecord about;
    {
        PluginOutputScope pluginOutput;
        about = effect.about();
    }
    requireSuccess(about, effect, "the about command");
    std::string text = about.returnMessage;
    // "A\rB" comes back as two lines. runAbout prints them so, and runList joins them as "A / B".
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

void reportProblems(const PluginCatalog &catalog, std::ostream &err)
{
    for (const auto &problem : catalog.problems())
        err << "qxrender: " << problem.message << '\n';
}

int runList(const Invocation &invocation, std::ostream &out, std::ostream &err)
{
    const PluginCatalog catalog = PluginCatalog::scan(invocation.pluginDirectory);
    // The lengths of the headings NAME and MATCH NAME, the least these columns may be. Two blanks
    // are added later, so a longest name of 12 gives a column of 14.
    std::size_t nameWidth = 4;
    std::size_t matchWidth = 10;
    for (const auto &plugin : catalog.plugins()) {
        nameWidth = std::max(nameWidth, plugin->pipl().name.size());
        matchWidth = std::max(matchWidth, plugin->pipl().matchName.size());
    }
    if (catalog.plugins().empty()) {
        err << "qxrender: no plug-ins in " << invocation.pluginDirectory.string() << '\n';
    } else {
        // std::left stays in force for the rows below, but setw covers only the next item and has
        // to be repeated.
        out << std::left << std::setw(int(nameWidth) + 2) << "NAME" << std::setw(10) << "CATEGORY"
            << std::setw(int(matchWidth) + 2) << "MATCH NAME" << std::setw(9) << "VERSION"
            << "ABOUT\n";
        for (const auto &plugin : catalog.plugins()) {
            const Host::PiPLInfo &pipl = plugin->pipl();
            std::string about;
            // Caught per plug-in, so one that fails keeps its row, with the reason in brackets as
            // its about text, and the listing goes on.
            try {
                Effect effect(plugin);
                for (const char c : aboutText(effect))
                    about += c == '\n' ? std::string(" / ") : std::string(1, c);
            } catch (const HostError &error) {
                about = std::string("(") + error.what() + ")";
            }
            // The version is joined into one string first, since setw would otherwise pad only the
            // major number.
            out << std::setw(int(nameWidth) + 2) << pipl.name << std::setw(10) << pipl.category
                << std::setw(int(matchWidth) + 2) << pipl.matchName << std::setw(9)
                << (std::to_string(pipl.versionMajor()) + '.' + std::to_string(pipl.versionMinor()))
                << about << '\n';
        }
    }
    reportProblems(catalog, err);
    // A problem found by the scan gives status 1 even though the table was printed. A failed about
    // command or an empty folder alone does not.
    return catalog.problems().empty() ? 0 : 1;
}

int runAbout(const Invocation &invocation, std::ostream &out, std::ostream &err)
{
    Effect effect(namedPlugin(invocation, invocation.arguments.at(0), err));
    out << aboutText(effect) << '\n';
    // aboutText returns only the text, so the record is taken from the history; send no other
    // command in between.
    reportViolations(effect.history().back(), err);
    return 0;
}

int runParams(const Invocation &invocation, std::ostream &out, std::ostream &err)
{
    Effect effect(namedPlugin(invocation, invocation.arguments.at(0), err));
    {
        // Global set-up comes first, then parameter set-up, whose result the table below is
        // printed from. A failure in either throws before anything is printed to `out`.
        PluginOutputScope pluginOutput;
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

// Usage lists the entries in this order. `render` has no upper limit because its option words
// count as arguments; parseRenderOptions checks them.
const Subcommand kSubcommands[] = {
    {"list", "list", "every plug-in found: name, category, match name, version, about text", 0, 0, false, runList},
    {"about", "about NAME", "the about text of a plug-in", 1, 1, false, runAbout},
    {"params", "params NAME", "the parameters of a plug-in as the host received them", 1, 1, false, runParams},
    {"render", "render NAME -i IN.png -o OUT.png [options]", "renders an image through an effect (see below)", 1,
     SIZE_MAX, true, runRender},
};

} // namespace

// The match is exact, and the pointer leads into the static table, so it stays valid and is not to
// be freed.
const Subcommand *findSubcommand(std::string_view name)
{
    for (const Subcommand &subcommand : kSubcommands)
        if (name == subcommand.name)
            return &subcommand;
    return nullptr;
}

bool takesOptions(std::string_view name)
{
    const Subcommand *subcommand = findSubcommand(name);
    return subcommand != nullptr && subcommand->takesOptions;
}

void printUsage(std::ostream &out)
{
    out << "usage: qxrender [--plugins DIR] COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const Subcommand &subcommand : kSubcommands) {
        out << "  " << subcommand.usage;
        const std::size_t width = std::string_view(subcommand.usage).size();
        // Summaries start at column 16: "about NAME" has 10 characters and gets 4 blanks. A usage
        // of 14 or more puts its summary on the next line, indented by 16.
        out << (width < 14 ? std::string(14 - width, ' ') : std::string("\n") + std::string(16, ' '))
            << subcommand.summary << '\n';
    }
    out << "\nNAME is a plug-in's display name or match name.\n"
           "--plugins DIR  the plug-in folder (default: the executable's ../plugins)\n"
           "--verbose      show what the plug-ins print (otherwise shown only when the command fails)\n\n"
        << renderHelp();
}

} // namespace Orvyn::Tools
