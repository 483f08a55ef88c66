// PNG files written and read back: every bit depth and channel layout the
// tool deals in, and the ways a file can be wrong.
#include "TestImages.hpp"
#include "tools/pngio/PngImage.hpp"

#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvyn::ToolTests {
namespace {

using Png::Channels;
using Png::PngError;
using Png::PngImage;
using ::testing::HasSubstr;

struct Layout {
    int bitDepth;
    Channels channels;
};

void PrintTo(const Layout &layout, std::ostream *out)
{
    *out << layout.bitDepth << "-bit, " << static_cast<int>(layout.channels) << " channels";
}

class PngRoundTrip : public ::testing::TestWithParam<Layout> {};

TEST_P(PngRoundTrip, ReadsBackEverySampleExactly)
{
    ScratchFolder folder;
    const PngImage written = patternImage(37, 23, GetParam().bitDepth, GetParam().channels);
    Png::writePng(folder / "image.png", written);
    const PngImage read = Png::readPng(folder / "image.png");
    EXPECT_EQ(read.width, 37);
    EXPECT_EQ(read.height, 23);
    EXPECT_EQ(read.bitDepth, written.bitDepth);
    EXPECT_EQ(read.channels, written.channels);
    EXPECT_EQ(read.samples, written.samples);
}

std::string layoutName(const ::testing::TestParamInfo<Layout> &info)
{
    const char *names[] = {"", "Grey", "GreyAlpha", "Rgb", "Rgba"};
    return names[static_cast<int>(info.param.channels)] + std::to_string(info.param.bitDepth);
}

INSTANTIATE_TEST_SUITE_P(Png, PngRoundTrip,
                         ::testing::Values(Layout{8, Channels::Grey}, Layout{8, Channels::GreyAlpha},
                                           Layout{8, Channels::Rgb}, Layout{8, Channels::Rgba},
                                           Layout{16, Channels::Grey}, Layout{16, Channels::GreyAlpha},
                                           Layout{16, Channels::Rgb}, Layout{16, Channels::Rgba}),
                         layoutName);

// The pattern reaches both ends of each channel's range, so the round trip
// above covers the byte order of 16-bit samples and no clipping.
TEST(Png, PatternCoversTheWholeRange)
{
    for (int bits : {8, 16}) {
        const PngImage image = patternImage(37, 23, bits, Channels::Rgba);
        EXPECT_EQ(*std::min_element(image.samples.begin(), image.samples.end()), 0);
        EXPECT_EQ(*std::max_element(image.samples.begin(), image.samples.end()), image.maxValue());
    }
}

TEST(Png, ReplacingWritesTheWholeFileAndLeavesNothingElse)
{
    ScratchFolder folder;
    const auto path = folder / "out.png";
    std::ofstream(path) << "old contents";
    const PngImage image = patternImage(16, 9, 16, Channels::Rgba);
    Png::writePngReplacing(path, image);
    EXPECT_EQ(Png::readPng(path).samples, image.samples);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(Png, ReplacingAFolderOrInAMissingFolderFailsAndChangesNothing)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "sub.png");
    const PngImage image = patternImage(4, 4, 8, Channels::Rgb);
    EXPECT_THROW(Png::writePngReplacing(folder / "sub.png", image), PngError);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub.png"));
    EXPECT_THROW(Png::writePngReplacing(folder / "missing" / "out.png", image), PngError);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Whether a file could be written is known before there is an image: a
// folder that exists yet takes no new file (/proc, as any user) is named
// as the reason, and neither check leaves a file behind.
TEST(Png, AnOutputIsCheckedBeforeThereIsAnImage)
{
    ScratchFolder folder;
    EXPECT_NO_THROW(Png::requireReplaceable(folder / "out.png"));
    std::ofstream(folder / "old.png") << "old contents";
    EXPECT_NO_THROW(Png::requireReplaceable(folder / "old.png"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_NO_THROW(Png::requireReplaceable("/dev/null"));

    try {
        Png::requireReplaceable("/proc/out.png");
        ADD_FAILURE() << "/proc takes no new file";
    } catch (const PngError &error) {
        EXPECT_STREQ(error.what(),
                     "cannot write /proc/out.png: the folder /proc takes no new file (No such file or directory)");
    }
    EXPECT_THROW(Png::requireReplaceable(folder / "missing" / "out.png"), PngError);
    EXPECT_FALSE(std::filesystem::exists("/proc/out.png"));
}

TEST(Png, AnImageThatDoesNotAddUpIsNotWritten)
{
    ScratchFolder folder;
    PngImage image = patternImage(4, 4, 8, Channels::Rgb);
    image.samples.pop_back();
    EXPECT_THROW(Png::writePngReplacing(folder / "out.png", image), PngError);
    image = patternImage(4, 4, 8, Channels::Rgb);
    image.bitDepth = 12;
    EXPECT_THROW(Png::writePng(folder / "out.png", image), PngError);
    EXPECT_THROW(PngImage::blank(4, 4, 4, Channels::Rgb), PngError);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
}

std::string bytesOf(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void writeBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Png, UnreadableFilesAreRefusedWithTheReason)
{
    ScratchFolder folder;
    Png::writePng(folder / "good.png", patternImage(64, 48, 8, Channels::Rgba));
    const std::string good = bytesOf(folder / "good.png");
    writeBytes(folder / "text.png", "This is not an image.\n");
    writeBytes(folder / "empty.png", "");
    writeBytes(folder / "truncated.png", good.substr(0, good.size() / 2));
    std::string corrupt = good;
    corrupt[good.size() / 2] ^= 0x55; // inside the compressed pixels: the checksum fails
    writeBytes(folder / "corrupt.png", corrupt);
    std::filesystem::create_directory(folder / "folder.png");

    const struct {
        const char *file;
        const char *reason;
    } cases[] = {
        {"missing.png", "No such file or directory"},
        {"text.png", "not a PNG file"},
        {"empty.png", "not a PNG file"},
        {"truncated.png", "the file ends before the image does"},
        {"corrupt.png", "cannot read"},
        {"folder.png", "it is a folder"},
    };
    for (const auto &c : cases) {
        try {
            Png::readPng(folder / c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const PngError &error) {
            EXPECT_THAT(error.what(), HasSubstr(c.file)) << c.file;
            EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.file;
        }
    }
}

// The file's IHDR chunk (right after the signature) made to declare
// another size, with its checksum made to match.
std::string withDeclaredSize(std::string png, std::uint32_t width, std::uint32_t height)
{
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    std::uint32_t crc = 0xFFFFFFFFu; // over the chunk type and data
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(png[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}

std::string messageOfRead(const std::filesystem::path &path, const Png::ReadLimits &limits = {})
{
    try {
        Png::readPng(path, limits);
    } catch (const PngError &error) {
        return error.what();
    }
    return "(read)";
}

TEST(Png, AnImageLargerThanTheLimitIsRefusedFromItsHeader)
{
    ScratchFolder folder;
    Png::writePng(folder / "good.png", patternImage(8, 8, 8, Channels::Rgba));
    writeBytes(folder / "wide.png", withDeclaredSize(bytesOf(folder / "good.png"), 17000, 64));
    const std::string message = messageOfRead(folder / "wide.png", Png::ReadLimits{16384});
    EXPECT_THAT(message, HasSubstr("17000 x 64"));
    EXPECT_THAT(message, HasSubstr("16384"));
}

TEST(Png, LibpngsOwnReasonIsKept)
{
    ScratchFolder folder;
    Png::writePng(folder / "good.png", patternImage(8, 8, 8, Channels::Rgba));
    writeBytes(folder / "zero.png", withDeclaredSize(bytesOf(folder / "good.png"), 0, 8));
    const std::string message = messageOfRead(folder / "zero.png");
    EXPECT_THAT(message, HasSubstr("Invalid IHDR data"));
    EXPECT_THAT(message, HasSubstr("Image width is zero in IHDR"));
}

// A 30000 x 30000 header over the data of a tiny image: the read fails on
// the missing data without having sized gigabytes from the header (only
// the read's upfront budget). Run in a child process whose address space
// is limited to three times that budget.
TEST(Png, AHugeHeaderOverLittleDataFailsWithoutSizingTheImage)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizers reserve more address space than the limit";
#endif
    ScratchFolder folder;
    Png::writePng(folder / "good.png", patternImage(64, 48, 8, Channels::Rgba));
    writeBytes(folder / "huge.png", withDeclaredSize(bytesOf(folder / "good.png"), 30000, 30000));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlim_t bytes = 3 * Png::ReadLimits{}.upfrontBytes;
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
        int status = 3;
        try {
            Png::readPng(folder / "huge.png");
            status = 2;
        } catch (const PngError &) {
            status = 0;
        } catch (const std::bad_alloc &) {
            status = 1;
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: out of memory, 2: read, 3: another failure";
}

// Replacing writes through a symbolic link to the file it leads to, keeps
// the permissions of the file it replaces, and fits a long name.
TEST(Png, ReplacingKeepsLinksModesAndLongNames)
{
    ScratchFolder folder;
    const PngImage image = patternImage(6, 5, 8, Channels::Rgba);
    std::ofstream(folder / "target.png") << "old contents";
    ::chmod((folder / "target.png").c_str(), 0600);
    std::filesystem::create_symlink("target.png", folder / "link.png");
    Png::writePngReplacing(folder / "link.png", image);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.png"));
    EXPECT_EQ(Png::readPng(folder / "target.png").samples, image.samples);
    struct stat written {};
    ASSERT_EQ(::stat((folder / "target.png").c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0600u);

    const std::string longName = std::string(246, 'n') + ".png"; // 250 characters
    Png::writePngReplacing(folder / longName, image);
    EXPECT_EQ(Png::readPng(folder / longName).samples, image.samples);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3) << "a file was left behind";
}

// A pipe is written in place, and stays a pipe; a device that cannot take
// the bytes gives the system's reason.
TEST(Png, ReplacingWritesPipesAndDevicesInPlace)
{
    ScratchFolder folder;
    const PngImage image = patternImage(6, 5, 8, Channels::Rgba);
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    // The reader never blocks, so that a writer that does not open the
    // pipe fails the test instead of hanging it.
    const int fd = ::open((folder / "pipe.png").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::atomic<bool> written{false};
    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        for (;;) {
            const bool last = written.load();
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                received.append(buffer, static_cast<std::size_t>(n));
            else if (last)
                break;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    Png::writePngReplacing(folder / "pipe.png", image);
    written = true;
    reader.join();
    ::close(fd);
    struct stat pipe {};
    ASSERT_EQ(::lstat((folder / "pipe.png").c_str(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
    writeBytes(folder / "copy.png", received);
    EXPECT_EQ(Png::readPng(folder / "copy.png").samples, image.samples);

    // Through a link of our own, so that nothing but the link could ever be
    // replaced.
    std::filesystem::create_symlink("/dev/full", folder / "full.png");
    try {
        Png::writePngReplacing(folder / "full.png", patternImage(64, 64, 16, Channels::Rgba));
        ADD_FAILURE() << "a full device took the image";
    } catch (const PngError &error) {
        EXPECT_THAT(error.what(), HasSubstr("No space left on device"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "full.png"));
}

} // namespace
} // namespace Orvyn::ToolTests

namespace Orvyn::ToolTests {
namespace {

// Palette images (with transparency) are read as colour with alpha.
TEST(Png, PaletteImagesReadAsColourWithAlpha)
{
    ScratchFolder folder;
    const png_byte colourMap[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64}; // RGBA entries
    const png_byte indices[] = {0, 1, 2, 2, 1, 0};
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = 3;
    description.height = 2;
    description.format = PNG_FORMAT_RGBA_COLORMAP;
    description.colormap_entries = 3;
    const auto path = folder / "palette.png";
    ASSERT_NE(png_image_write_to_file(&description, path.c_str(), 0, indices, 0, colourMap), 0)
        << description.message;

    const PngImage image = Png::readPng(path);
    ASSERT_EQ(image.channels, Channels::Rgba);
    ASSERT_EQ(image.bitDepth, 8);
    const std::vector<std::uint16_t> expected = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64,
                                                 0, 0, 255, 64,  0, 255, 0, 128, 255, 0, 0, 255};
    EXPECT_EQ(image.samples, expected);
}

} // namespace
} // namespace Orvyn::ToolTests
