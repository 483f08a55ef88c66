#include "platform/qxurl.h"
#include "platform/qxurl_testing.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct OpenerSettings {
    std::mutex mutex;
    QXURLOpener replacement = nullptr;
    void *context = nullptr;
    std::string program = "xdg-open";
};

OpenerSettings &settings()
{
    // Never destroyed: an opener may be asked for while the process exits.
    static OpenerSettings *const instance = new OpenerSettings;
    return *instance;
}

// Owns a posix_spawn attribute set and file-action list for one spawn.
class SpawnSetup {
public:
    SpawnSetup()
    {
        attributesMade_ = posix_spawnattr_init(&attributes_) == 0;
        actionsMade_ = posix_spawn_file_actions_init(&actions_) == 0;
    }
    ~SpawnSetup()
    {
        if (actionsMade_)
            posix_spawn_file_actions_destroy(&actions_);
        if (attributesMade_)
            posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    // The opener starts clean of the caller's state: no blocked signals, a
    // default SIGPIPE, no input, output into nothing, and none of the
    // caller's other files (a browser that lives on must not hold the
    // host's files or pipes open).
    bool prepare()
    {
        if (!attributesMade_ || !actionsMade_)
            return false;
        sigset_t none;
        sigset_t defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        return posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               posix_spawnattr_setsigdefault(&attributes_, &defaults) == 0 &&
               posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0 &&
               posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1) == 0;
    }

    const posix_spawnattr_t *attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t *actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_{};
    posix_spawn_file_actions_t actions_{};
    bool attributesMade_ = false;
    bool actionsMade_ = false;
};

void reapInBackground(pid_t child)
{
    try {
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // No thread to spare: the opener still runs, and its exit stays
        // uncollected until the process ends.
    }
}

int spawnOpener(const std::string &program, const char *address)
{
    SpawnSetup setup;
    if (!setup.prepare())
        return 0;
    std::string name = program;
    std::string argument = address;
    char *argv[] = {name.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, name.c_str(), setup.actions(), setup.attributes(), argv, environ) != 0)
        return 0;
    reapInBackground(child);
    return 1;
}

} // namespace

extern "C" {

int qxurlOpen(const char *address)
{
    if (address == nullptr || address[0] == '\0' || address[0] == '-')
        return 0;
    QXURLOpener replacement = nullptr;
    void *context = nullptr;
    std::string program;
    try {
        OpenerSettings &s = settings();
        std::lock_guard lock(s.mutex);
        replacement = s.replacement;
        context = s.context;
        program = s.program;
    } catch (...) {
        return 0;
    }
    if (replacement != nullptr)
        return replacement(address, context);
    try {
        return spawnOpener(program, address);
    } catch (...) {
        return 0;
    }
}

void qxurlTestingReplaceOpener(QXURLOpener opener, void *context)
{
    OpenerSettings &s = settings();
    std::lock_guard lock(s.mutex);
    s.replacement = opener;
    s.context = context;
}

void qxurlTestingSetProgram(const char *program)
{
    OpenerSettings &s = settings();
    std::lock_guard lock(s.mutex);
    s.program = program != nullptr ? program : "xdg-open";
}

} // extern "C"
