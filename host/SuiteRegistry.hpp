// The suites the host serves, by name and version. Adding a suite is one
// `add` call with its function table (see suites/HostSuites.hpp).
#pragma once

#include "hostapi/hostapi.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvyn::Host {

class SuiteRegistry {
public:
    void add(std::string name, A_long version, const void *table) { tables_[{std::move(name), version}] = table; }
    // Null when the name and version are not served.
    const void *find(std::string_view name, A_long version) const
    {
        auto found = tables_.find({std::string(name), version});
        return found == tables_.end() ? nullptr : found->second;
    }
    std::vector<std::pair<std::string, A_long>> list() const
    {
        std::vector<std::pair<std::string, A_long>> names;
        for (const auto &entry : tables_)
            names.push_back(entry.first);
        return names;
    }

private:
    std::map<std::pair<std::string, A_long>, const void *> tables_;
};

} // namespace Orvyn::Host
