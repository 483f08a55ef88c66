// PNG files written and read back: every bit depth and channel layout the
// tool deals in, and the ways a file can be wrong.
#include "TestImages.hpp"
#include "tools/pngio/PngImage.hpp"

#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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
