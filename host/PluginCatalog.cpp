/*
 * Builds a list of loaded plug-in libraries from one directory and looks them up by name. A
 * directory that cannot be used ends the scan with an exception, whereas a library that fails to
 * load or repeats a match name is recorded as a problem and the rest still load. Lookups walk the
 * list in path order.
 */
#include "host/PluginCatalog.hpp"

#include "host/HostError.hpp"

#include <algorithm>

namespace Orvyn::Host {

PluginCatalog PluginCatalog::scan(const std::filesystem::path &directory)
{
    std::error_code error;
    if (!std::filesystem::exists(directory, error))
        throw HostError("plug-in directory " + directory.string() + " does not exist");
    if (!std::filesystem::is_directory(directory, error))
        throw HostError(directory.string() + " is not a directory");

    std::vector<std::filesystem::path> candidates;
    for (const auto &entry : std::filesystem::directory_iterator(directory, error)) {
        // A separate error code, so a file whose type cannot be read is skipped without making the
        // whole scan fail.
        std::error_code typeError;
        if (entry.is_regular_file(typeError) && entry.path().extension() == ".so")
            candidates.push_back(entry.path());
    }
    // If the directory cannot be opened the loop simply runs zero times, so without this test it
    // would look empty.
    if (error)
        throw HostError("cannot read plug-in directory " + directory.string() + ": " + error.message());
    // Directory order is unspecified; sorting makes it predictable which of two clashing libraries
    // wins. If a.so and b.so share a match name, a.so is kept and b.so becomes a problem.
    std::sort(candidates.begin(), candidates.end());

    PluginCatalog catalog;
    catalog.directory_ = directory;
    for (const auto &path : candidates) {
        try {
            auto library = loadPluginLibrary(path);
            const auto clash = std::find_if(
                catalog.plugins_.begin(), catalog.plugins_.end(), [&](const auto &other) {
                    return other->pipl().matchName == library->pipl().matchName;
                });
            if (clash != catalog.plugins_.end()) {
                catalog.problems_.push_back(
                    {path, path.string() + ": match name \"" + library->pipl().matchName +
                               "\" is already used by " + (*clash)->path().string()});
                continue;
            }
            catalog.plugins_.push_back(std::move(library));
        } catch (const HostError &failure) {
            catalog.problems_.push_back({path, failure.what()});
        }
    }
    return catalog;
}

std::shared_ptr<PluginLibrary> PluginCatalog::find(std::string_view name) const
{
    // Only match names are kept unique, so when two plug-ins share a display name the first by
    // path is returned.
    for (const auto &plugin : plugins_)
        if (plugin->pipl().name == name || plugin->pipl().matchName == name)
            return plugin;
    return nullptr;
}

std::shared_ptr<PluginLibrary> PluginCatalog::require(std::string_view name) const
{
    if (auto plugin = find(name))
        return plugin;
    throw HostError("no plug-in named \"" + std::string(name) + "\" in " + directory_.string());
}

} // namespace Orvyn::Host
