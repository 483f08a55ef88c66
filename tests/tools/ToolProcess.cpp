/*
 * Starts a program directly, without a shell, and hands back its exit status and everything it
 * printed. Output goes through two temporary files, read only after the child has ended, so a
 * large amount of output cannot block it as a full pipe would.
 */
#include "ToolProcess.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char **environ;

namespace Orvyn::ToolTests {

namespace {

// A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

ToolRun run(const std::vector<std::string> &args, const std::string &program)
{
    const auto directory = std::filesystem::path(::testing::TempDir());
    // The names differ only by process, so calls within one process must not overlap.
    const auto outPath = directory / ("qxrender-out-" + std::to_string(getpid()));
    const auto errPath = directory / ("qxrender-err-" + std::to_string(getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char *> argv;
    // These pointers borrow from program and args, which outlive the spawn. The list must end in a
    // null pointer.
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    ToolRun result;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Exit code 2 gives 2; death by signal 11 gives 139. If the spawn fails, status stays -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

} // namespace Orvyn::ToolTests
