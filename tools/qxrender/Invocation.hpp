// What qxrender was asked to do, read from its arguments.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvyn::Tools {

// Bad usage: the message is printed with the usage text, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Invocation {
    std::string subcommand;             // empty with --help
    std::vector<std::string> arguments; // after the subcommand, options removed
    std::filesystem::path pluginDirectory;
    bool help = false;
};

// `--plugins DIR` (or `--plugins=DIR`) may stand anywhere; the first other
// word is the subcommand. Throws UsageError.
Invocation parseInvocation(const std::vector<std::string> &args, const std::filesystem::path &defaultPlugins);

// <directory of the running executable>/../plugins.
std::filesystem::path defaultPluginDirectory();

} // namespace Orvyn::Tools
