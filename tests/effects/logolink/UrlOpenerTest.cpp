// The platform's URL opener. The desktop's own opener is never started
// here: the spawn is pointed at a stand-in program that records how it was
// started, and everything else goes through a recorder.
#include "platform/qxurl_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The stand-in's record, once it has written it (a minute at most).
std::vector<std::string> awaitRecord(const fs::path &record)
{
    for (int i = 0; i < 1200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class UrlOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qx-url-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        qxurlTestingSetProgram(nullptr);
        qxurlTestingReplaceOpener(nullptr, nullptr);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

// The address reaches the opener as one argument exactly as given: no
// shell sees it. The call returns while the opener still waits (it only
// records after the go-ahead given below), and the opener inherits none of
// the caller's files and writes into nothing.
TEST_F(UrlOpener, TheOpenerGetsTheAddressAsItsOneArgumentAndIsNotWaitedFor)
{
    const fs::path record = dir_ / "record";
    ASSERT_EQ(setenv("QX_URL_STAND_IN_RECORD", record.c_str(), 1), 0);
    qxurlTestingSetProgram(QX_URL_STAND_IN);
    // A file of the caller's, open across the spawn.
    const int mine = open("/dev/null", O_RDONLY);
    ASSERT_GE(mine, 3);

    const std::string address = "https://orvyn.example/qx?a=1&b=$(touch pwned); echo `id` | cat > x 'q' \"d\"";
    EXPECT_EQ(qxurlOpen(address.c_str()), 1);
    close(mine);
    std::ofstream(dir_ / "record.go") << "go\n";

    const std::vector<std::string> lines = awaitRecord(record);
    EXPECT_THAT(lines, ElementsAre("released 1", "argc 2", "arg " + address, "fds 0 1 2", "stdin /dev/null",
                                   "stdout /dev/null"));
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(UrlOpener, AnOpenerThatCannotBeStartedIsReported)
{
    qxurlTestingSetProgram("/nonexistent/qx-no-such-opener");
    EXPECT_EQ(qxurlOpen("https://orvyn.example/qx"), 0);
}

// No address, or one the opener would take for an option, starts nothing.
TEST_F(UrlOpener, AddressesTheOpenerWouldMisreadStartNothing)
{
    std::vector<std::string> asked;
    qxurlTestingReplaceOpener(
        [](const char *address, void *context) {
            static_cast<std::vector<std::string> *>(context)->push_back(address);
            return 1;
        },
        &asked);
    EXPECT_EQ(qxurlOpen(nullptr), 0);
    EXPECT_EQ(qxurlOpen(""), 0);
    EXPECT_EQ(qxurlOpen("--help"), 0);
    EXPECT_THAT(asked, IsEmpty());
    EXPECT_EQ(qxurlOpen("https://orvyn.example/qx"), 1);
    EXPECT_THAT(asked, ElementsAre("https://orvyn.example/qx"));
}

} // namespace
