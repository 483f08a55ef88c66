/*
 * Splits the command line in one pass, left to right, into global options, a subcommand and the
 * subcommand's arguments, and works out where plug-ins are by default. The order of the tests
 * matters: global options are taken out before the rest is judged, and a word that no test claims
 * becomes the subcommand or an argument.
 */
#include "Invocation.hpp"

namespace Orvyn::Tools {

Invocation parseInvocation(const std::vector<std::string> &args, const std::filesystem::path &defaultPlugins,
                           TakesOptions takesOptions)
{
    Invocation invocation;
    invocation.pluginDirectory = defaultPlugins;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Asked again for each word, because the answer changes once the subcommand is known; an
        // unknown option before it is refused.
        const bool passOn = !invocation.subcommand.empty() && takesOptions != nullptr &&
                            takesOptions(invocation.subcommand);
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            if (passOn)
                invocation.arguments.push_back(arg);
        } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            invocation.help = true;
        } else if (!optionsEnded && arg == "--verbose") {
            invocation.verbose = true;
        } else if (!optionsEnded && arg == "--plugins") {
            if (i + 1 >= args.size())
                throw UsageError("--plugins needs a directory");
            invocation.pluginDirectory = args[++i];
        } else if (!optionsEnded && arg.rfind("--plugins=", 0) == 0) {
            invocation.pluginDirectory = arg.substr(std::string("--plugins=").size());
            if (invocation.pluginDirectory.empty())
                throw UsageError("--plugins needs a directory");
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-' && !passOn) {
            throw UsageError("unknown option " + arg);
        } else if (invocation.subcommand.empty()) {
            invocation.subcommand = arg;
        } else {
            invocation.arguments.push_back(arg);
        }
    }
    if (invocation.subcommand.empty() && !invocation.help)
        throw UsageError("no command given");
    return invocation;
}

std::filesystem::path defaultPluginDirectory()
{
    std::error_code error;
    // The error_code form does not throw; on failure the result is relative to the working
    // directory.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "plugins";
    return (executable.parent_path() / ".." / "plugins").lexically_normal();
}

} // namespace Orvyn::Tools
