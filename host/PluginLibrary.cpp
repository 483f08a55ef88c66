/*
 * Checks a plug-in's PiPL record, wraps it in a PluginLibrary and keeps the result in one
 * process-wide table, so that a second request for the same plug-in gets the same object. Files
 * come in through dlopen and are keyed by canonical path; entry points of the host itself are
 * keyed by match name and carry a null handle. Both ways run piplProblem before the constructor
 * copies the record, and both hold the table's mutex from lookup to insertion, so two threads
 * cannot add one plug-in twice. A refused plug-in leaves no entry and can be tried again.
 */
#include "host/PluginLibrary.hpp"

#include "host/HostError.hpp"

#include <dlfcn.h>

#include <cstring>
#include <map>

namespace Orvyn::Host {

namespace {

template <std::size_t N>
bool terminated(const A_char (&text)[N])
{
    return std::memchr(text, '\0', N) != nullptr;
}

template <std::size_t N>
std::string textOf(const A_char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

// Every library this process loaded, by canonical path. Never emptied:
// libraries stay loaded until exit.
struct LoadedLibraries {
    std::mutex mutex;
    std::map<std::filesystem::path, std::shared_ptr<PluginLibrary>> byPath;
};

LoadedLibraries &loadedLibraries()
{
    static LoadedLibraries libraries;
    return libraries;
}

// Reading dlerror() also clears it, and it is null when nothing failed since the last read; a
// std::string cannot be built from null.
std::string lastDlError()
{
    const char *error = dlerror();
    return error != nullptr ? error : "unknown error";
}

} // namespace

// Returns the first problem found, so the order matters: the size comes first, since the other
// fields sit where the host expects them only if the layouts agree, then termination, then the
// contents. An empty category passes.
std::string piplProblem(const PF_PiPL &record)
{
    if (record.record_size != sizeof(PF_PiPL))
        return "PiPL record size " + std::to_string(record.record_size) + " differs from the host's " +
               std::to_string(sizeof(PF_PiPL));
    if (!terminated(record.kind) || !terminated(record.name) || !terminated(record.category) ||
        !terminated(record.match_name) || !terminated(record.entry_point))
        return "PiPL text field not terminated";
    if (textOf(record.kind) != PF_PIPL_KIND_EFFECT)
        return "PiPL kind \"" + textOf(record.kind) + "\" is not \"" PF_PIPL_KIND_EFFECT "\"";
    if (textOf(record.entry_point) != PF_ENTRY_POINT_SYMBOL)
        return "PiPL entry point \"" + textOf(record.entry_point) + "\" is not \"" PF_ENTRY_POINT_SYMBOL
                                                                     "\"";
    if (record.name[0] == '\0')
        return "PiPL has an empty name";
    if (record.match_name[0] == '\0')
        return "PiPL has an empty match name";
    return {};
}

PiPLInfo readPiPL(const PF_PiPL &record)
{
    PiPLInfo info;
    info.kind = textOf(record.kind);
    info.name = textOf(record.name);
    info.category = textOf(record.category);
    info.matchName = textOf(record.match_name);
    info.entryPoint = textOf(record.entry_point);
    info.piplVersion[0] = record.pipl_version[0];
    info.piplVersion[1] = record.pipl_version[1];
    info.specVersion[0] = record.spec_version[0];
    info.specVersion[1] = record.spec_version[1];
    info.version = record.version;
    info.infoFlags = record.info_flags;
    info.outFlags = record.out_flags;
    info.outFlags2 = record.out_flags2;
    info.reservedInfo = record.reserved_info;
    return info;
}

// `record` is dereferenced here and must not be null. The pointer is kept beside the copied
// values, so the record has to stay in place as long as this object is used.
PluginLibrary::PluginLibrary(std::filesystem::path path, void *handle, const PF_PiPL *record,
                             PF_EntryPointFunc entry)
    : path_(std::move(path)), handle_(handle), record_(record), entry_(entry), pipl_(readPiPL(*record))
{
}

std::shared_ptr<PluginLibrary> loadPluginLibrary(const std::filesystem::path &path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (error)
        throw HostError(path.string() + ": " + error.message());

    LoadedLibraries &libraries = loadedLibraries();
    std::lock_guard lock(libraries.mutex);
    // Two links to one file have the same canonical path and so meet here.
    if (auto found = libraries.byPath.find(canonical); found != libraries.byPath.end())
        return found->second;

    dlerror();
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a command;
    // RTLD_LOCAL keeps this plug-in's symbols out of the lookups of libraries loaded later.
    void *handle = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw HostError(path.string() + ": cannot load: " + lastDlError());

    // A refused library is closed again; it never ran a command.
    auto refuse = [&](const std::string &reason) {
        // The reason is a finished string by now: the record goes away with the library, and
        // dlclose may replace the dlerror() text.
        dlclose(handle);
        return HostError(path.string() + ": " + reason);
    };

    // Drops any older error, so that the text in the refusal below belongs to this dlsym.
    dlerror();
    const auto *record = static_cast<const PF_PiPL *>(dlsym(handle, PF_PIPL_SYMBOL));
    if (record == nullptr)
        throw refuse("no PiPL record (symbol " PF_PIPL_SYMBOL "): " + lastDlError());
    if (const std::string problem = piplProblem(*record); !problem.empty())
        throw refuse("malformed PiPL: " + problem);

    dlerror();
    void *entry = dlsym(handle, PF_ENTRY_POINT_SYMBOL);
    if (entry == nullptr)
        throw refuse("no entry point (symbol " PF_ENTRY_POINT_SYMBOL "): " + lastDlError());

    auto library = std::make_shared<PluginLibrary>(canonical, handle, record,
                                                   reinterpret_cast<PF_EntryPointFunc>(entry));
    libraries.byPath.emplace(canonical, library);
    return library;
}

std::shared_ptr<PluginLibrary> registerInProcessPlugin(const PF_PiPL &record, PF_EntryPointFunc entry)
{
    if (entry == nullptr)
        throw HostError("an in-process plug-in needs an entry point");
    if (const std::string problem = piplProblem(record); !problem.empty())
        throw HostError("in-process plug-in: malformed PiPL: " + problem);
    // Its own name space of paths, so no file can be taken for it.
    const std::filesystem::path key = std::filesystem::path("in-process") / textOf(record.match_name);

    LoadedLibraries &libraries = loadedLibraries();
    std::lock_guard lock(libraries.mutex);
    if (auto found = libraries.byPath.find(key); found != libraries.byPath.end()) {
        // Compares addresses, not contents: an identical record stored elsewhere counts as another
        // one and is refused.
        if (&found->second->piplRecord() != &record || found->second->entryPoint() != entry)
            throw HostError("an in-process plug-in \"" + textOf(record.match_name) +
                            "\" is registered already with another PiPL or entry point");
        return found->second;
    }
    auto library = std::make_shared<PluginLibrary>(key, nullptr, &record, entry);
    libraries.byPath.emplace(key, library);
    return library;
}

} // namespace Orvyn::Host
