/*
 * Builds predictable images, reads their samples back in one common channel order, and gives each
 * test a folder to write in. The pattern depends only on its arguments, so a test can rebuild the
 * expected image at will.
 */
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

namespace Orvyn::ToolTests {

Png::PngImage patternImage(int width, int height, int bitDepth, Png::Channels channels)
{
    Png::PngImage image = Png::PngImage::blank(width, height, bitDepth, channels);
    const long max = image.maxValue();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < image.channelCount(); ++c) {
                long value;
                // With alpha, the last channel takes this branch, index 1 for grey and 3 for
                // colour. At width 12 and 8 bits, row 0 is opaque for x below 4, 0 at x = 5, and
                // 255 * 42 / 97 = 110 at x = 6.
                if (image.hasAlpha() && c == image.channelCount() - 1) {
                    // Opaque on the left, transparent in the top-right
                    // corner, graded in between.
                    value = x < width / 3 ? max : (x + y * 3) % 5 == 0 ? 0 : (max * (x * 7 + y * 11)) / 97 % (max + 1);
                } else {
                    // Different slopes per channel; the product term breaks
                    // every symmetry.
                    const long base = x * (37 + 11 * c) + y * (23 + 5 * c) + x * y * (3 + c) + c * 61;
                    // At 16 bits the low bits vary too.
                    value = (bitDepth == 16 ? base * 263 + y * 17 : base) % (max + 1);
                    // Adding c moves the peaks between channels: at (0, 0) channel 0 is at the
                    // maximum while channel 1 keeps its 61 at 8 bits.
                    if ((x + 2 * y + c) % 17 == 0)
                        value = max; // the top of the range
                }
                image.at(x, y, c) = static_cast<std::uint16_t>(value);
            }
        }
    }
    return image;
}

std::uint16_t rgbaSample(const Png::PngImage &image, int x, int y, int channel)
{
    if (channel == 3)
        return image.hasAlpha() ? image.at(x, y, image.channelCount() - 1) : image.maxValue();
    return image.at(x, y, image.isGrey() ? 0 : channel);
}

ScratchFolder::ScratchFolder()
{
    // The counter separates folders made within one process, and the process id separates test
    // programs running at once.
    static int counter = 0;
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? test->name() : "test";
    std::replace(name.begin(), name.end(), '/', '_'); // parameterised tests are "Case/Name"
    path_ = std::filesystem::path(::testing::TempDir()) /
            ("qx-tools-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A leftover with the same name, possible when a process id is reused, would break the promise
    // of an empty folder.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload reports failure without throwing, which a destructor must not do;
    // the error is ignored.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace Orvyn::ToolTests
