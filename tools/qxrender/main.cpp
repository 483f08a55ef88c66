// qxrender: the suite's plug-ins, driven through the reference host.
// Exit status: 0 done, 1 a failure (with a message), 2 bad usage. What the
// plug-ins print is shown with --verbose, or when the run fails.
#include "Invocation.hpp"
#include "PluginAccess.hpp"
#include "Subcommands.hpp"
#include "ToolError.hpp"
#include "host/HostError.hpp"

#include <exception>
#include <iostream>

// Parses the arguments, looks up the named subcommand, checks its argument count and runs it on
// the standard streams. Failures arrive as exceptions whose type picks the message and exit
// status, while a status the subcommand returns is passed on unchanged.
int main(int argc, char **argv)
{
    using namespace Orvyn::Tools;
    try {
        const Invocation invocation =
            parseInvocation(std::vector<std::string>(argv + 1, argv + argc), defaultPluginDirectory(), takesOptions);
        // Answered before the lookup, so help needs no valid command name.
        if (invocation.help) {
            printUsage(std::cout);
            return 0;
        }
        const Subcommand *subcommand = findSubcommand(invocation.subcommand);
        if (subcommand == nullptr)
            throw UsageError("unknown command \"" + invocation.subcommand + "\"");
        // Both bounds are inclusive: with a minimum of 1 and a maximum of 2, zero or three
        // arguments throw.
        if (invocation.arguments.size() < subcommand->minArguments ||
            invocation.arguments.size() > subcommand->maxArguments)
            throw UsageError(std::string("usage: qxrender ") + subcommand->usage);
        PluginOutputScope::setVerbose(invocation.verbose);
        const int status = subcommand->run(invocation, std::cout, std::cerr);
        // A non-zero return bypasses the handlers below, so the kept output is shown here.
        if (status != 0)
            showKeptPluginOutput(std::cerr);
        return status;
    } catch (const UsageError &error) {
        std::cerr << "qxrender: " << error.what() << "\n\n";
        printUsage(std::cerr);
        return 2;
    } catch (const Orvyn::Host::HostError &error) {
        // Plug-in output goes first, leaving the error message as the last line.
        showKeptPluginOutput(std::cerr);
        std::cerr << "qxrender: " << error.what() << '\n';
        return 1;
    } catch (const ToolError &error) {
        showKeptPluginOutput(std::cerr);
        std::cerr << "qxrender: " << error.what() << '\n';
        return 1;
    } catch (const std::exception &error) {
        // Must stay the last handler: ToolError derives from std::runtime_error and would
        // otherwise be reported as unexpected.
        showKeptPluginOutput(std::cerr);
        std::cerr << "qxrender: unexpected failure: " << error.what() << '\n';
        return 1;
    }
}
