// One plug-in library, loaded once per process and never unloaded, or an
// entry point of the host's own executable registered as a plug-in.
//
// The host reads a plug-in's PiPL record before it calls anything; a
// library whose record is missing or malformed is refused. Libraries are
// kept open until the process exits: plug-ins keep thread-local and static
// state that `dlclose` would not reliably remove, and a second global
// set-up in one load is not something any plug-in expects.
#pragma once

#include "hostapi/hostapi.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <shared_mutex>
#include <string>

namespace Orvyn::Host {

// The PiPL's values in host form.
struct PiPLInfo {
    std::string kind;
    std::string name;
    std::string category;
    std::string matchName;
    std::string entryPoint;
    A_u_short piplVersion[2] = {0, 0};
    A_u_short specVersion[2] = {0, 0};
    A_u_long version = 0;
    A_u_long infoFlags = 0;
    PF_OutFlags outFlags = 0;
    PF_OutFlags2 outFlags2 = 0;
    A_u_long reservedInfo = 0;

    unsigned versionMajor() const { return PF_VERSION_MAJOR(version); }
    unsigned versionMinor() const { return PF_VERSION_MINOR(version); }
};

// Empty when the record is valid, otherwise why it is not.
std::string piplProblem(const PF_PiPL &record);

// The record's values; the record must be valid.
PiPLInfo readPiPL(const PF_PiPL &record);

// Where a plug-in stands in its one life in this process.
enum class GlobalState { Loaded, SetUp, SetDown };

class PluginLibrary {
public:
    PluginLibrary(std::filesystem::path path, void *handle, const PF_PiPL *record,
                  PF_EntryPointFunc entry);
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    // For an in-process plug-in, "in-process/" and its match name.
    const std::filesystem::path &path() const { return path_; }
    // True for an entry point of the host's own executable.
    bool inProcess() const { return handle_ == nullptr; }
    const PiPLInfo &pipl() const { return pipl_; }
    const PF_PiPL &piplRecord() const { return *record_; }
    PF_EntryPointFunc entryPoint() const { return entry_; }

    // Held for the whole of every call into the plug-in: shared by render
    // commands, which a host runs on several threads at once, and
    // exclusively by every other command, so that none of those ever
    // overlaps another call, whatever threads they come from.
    std::shared_mutex &callMutex() { return callMutex_; }

    GlobalState globalState() const { return state_.load(); }
    void setGlobalState(GlobalState state) { state_.store(state); }
    // Moves from Loaded to SetUp; false when another caller got there first
    // or the library was set up before.
    bool claimGlobalSetup()
    {
        GlobalState expected = GlobalState::Loaded;
        return state_.compare_exchange_strong(expected, GlobalState::SetUp);
    }

private:
    std::filesystem::path path_;
    void *handle_;
    const PF_PiPL *record_;
    PF_EntryPointFunc entry_;
    PiPLInfo pipl_;
    std::shared_mutex callMutex_;
    std::atomic<GlobalState> state_{GlobalState::Loaded};
};

// Loads the library at `path`, or returns the one already loaded from the
// same file. Throws HostError with the reason (including dlerror()) when
// the file cannot be loaded, lacks a symbol or has a malformed PiPL.
std::shared_ptr<PluginLibrary> loadPluginLibrary(const std::filesystem::path &path);

// Takes an entry point of the calling executable, with its PiPL record, as
// a plug-in: a test that links the framework is then itself a plug-in the
// host drives with all its accounting. Such a plug-in lives once per
// process like any other: registering the same record and entry point
// again returns the same library. Throws HostError for a null entry point,
// a malformed record, or a match name already registered with another
// record or entry point. The record must outlive the process's use of it.
std::shared_ptr<PluginLibrary> registerInProcessPlugin(const PF_PiPL &record, PF_EntryPointFunc entry);

} // namespace Orvyn::Host
