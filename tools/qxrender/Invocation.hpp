// What qxrender was asked to do, read from its arguments.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvyn::Tools {

// Bad usage: the message is printed with the usage text, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Invocation {
    std::string subcommand;             // empty with --help
    std::vector<std::string> arguments; // after the subcommand, global options removed
    std::filesystem::path pluginDirectory;
    bool help = false;
    bool verbose = false; // plug-in diagnostics shown as they come
};

// Whether a subcommand has options of its own.
using TakesOptions = bool (*)(std::string_view subcommand);

// `--plugins DIR` (or `--plugins=DIR`), `--verbose` and `--help` may stand
// anywhere; the
// first other word is the subcommand. Other options are refused, except
// after a subcommand for which `takesOptions` is true: they are passed on
// in `arguments` in their place among the other words, with "--" too.
// Throws UsageError.
Invocation parseInvocation(const std::vector<std::string> &args, const std::filesystem::path &defaultPlugins,
                           TakesOptions takesOptions = nullptr);

// <directory of the running executable>/../plugins.
std::filesystem::path defaultPluginDirectory();

} // namespace Orvyn::Tools
