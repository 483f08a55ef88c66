// Space-separated extension lists, as EGL reports them. Names are matched
// whole: a list holding only "EGL_KHR_create_context_no_error" does not
// offer "EGL_KHR_create_context". Header-only, so that the platform layer,
// the plug-ins' contexts and the host's own context share one reading.
#pragma once

#include <string>
#include <string_view>

namespace Orvyn::platform {

// Calls `visit` with each name of the list, in order, skipping runs of
// spaces; stops early when `visit` returns true, and says whether it did.
template <class Visit>
bool forEachExtension(std::string_view list, Visit &&visit)
{
    while (!list.empty()) {
        const std::size_t start = list.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        list.remove_prefix(start);
        const std::size_t end = list.find(' ');
        if (visit(list.substr(0, end)))
            return true;
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end);
    }
    return false;
}

// Whether `list` (null counts as empty) names `name`.
inline bool hasExtension(const char *list, std::string_view name)
{
    return forEachExtension(list != nullptr ? list : "", [&](std::string_view word) { return word == name; });
}

// `list` without `name`, single-spaced.
inline std::string withoutExtension(std::string_view list, std::string_view name)
{
    std::string kept;
    forEachExtension(list, [&](std::string_view word) {
        if (word != name) {
            if (!kept.empty())
                kept += ' ';
            kept += word;
        }
        return false;
    });
    return kept;
}

} // namespace Orvyn::platform
