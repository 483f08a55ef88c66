// The plug-ins of one directory, found by their PiPL.
//
// Every regular file ending in ".so" (the platform's plug-in extension) is a
// candidate; other files are not looked at. A candidate that cannot be
// loaded, lacks its PiPL or carries a malformed one is listed as a problem
// with the reason, and the scan goes on.
#pragma once

#include "host/PluginLibrary.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvyn::Host {

struct LoadProblem {
    std::filesystem::path path;
    std::string message; // includes the path
};

class PluginCatalog {
public:
    // Throws HostError when `directory` does not exist or is not a directory.
    static PluginCatalog scan(const std::filesystem::path &directory);

    const std::filesystem::path &directory() const { return directory_; }
    // In file-name order.
    const std::vector<std::shared_ptr<PluginLibrary>> &plugins() const { return plugins_; }
    const std::vector<LoadProblem> &problems() const { return problems_; }

    // By display name or match name; null when there is none.
    std::shared_ptr<PluginLibrary> find(std::string_view name) const;
    // As `find`, but throws HostError naming the directory when there is none.
    std::shared_ptr<PluginLibrary> require(std::string_view name) const;

private:
    std::filesystem::path directory_;
    std::vector<std::shared_ptr<PluginLibrary>> plugins_;
    std::vector<LoadProblem> problems_;
};

} // namespace Orvyn::Host
