// Stands in for the desktop's URL opener in the opener's tests. It waits
// for the test's go-ahead (a file next to its record), so the test can show
// that starting it did not wait for it, then records how it was started:
// its arguments, the files it inherited and where its output goes.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool exists(const std::string &path)
{
    return access(path.c_str(), F_OK) == 0;
}

std::vector<int> openFiles()
{
    std::vector<int> fds;
    DIR *dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return fds;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = std::atoi(entry->d_name);
        if (fd != dirfd(dir))
            fds.push_back(fd);
    }
    closedir(dir);
    return fds;
}

std::string target(int fd)
{
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string("(none)") : std::string(buffer, static_cast<std::size_t>(n));
}

} // namespace

int main(int argc, char **argv)
{
    const char *record = std::getenv("QX_URL_STAND_IN_RECORD");
    if (record == nullptr)
        return 2;
    const std::string go = std::string(record) + ".go";
    // At most a minute: a test that never says go gets "released 0".
    for (int i = 0; i < 6000 && !exists(go); ++i)
        usleep(10000);
    const bool released = exists(go);

    const std::vector<int> fds = openFiles();
    const std::string output = target(STDOUT_FILENO);
    const std::string input = target(STDIN_FILENO);
    const std::string temporary = std::string(record) + ".part";
    {
        std::ofstream out(temporary);
        out << "released " << (released ? 1 : 0) << "\n";
        out << "argc " << argc << "\n";
        for (int i = 1; i < argc; ++i)
            out << "arg " << argv[i] << "\n";
        out << "fds";
        for (int fd : fds)
            out << " " << fd;
        out << "\n";
        out << "stdin " << input << "\n";
        out << "stdout " << output << "\n";
    }
    // The record appears whole.
    return std::rename(temporary.c_str(), record) == 0 ? 0 : 3;
}
