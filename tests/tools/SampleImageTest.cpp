// The committed sample image is the one its generator makes, and has what
// it is there for.
#include "TestImages.hpp"
#include "tools/makesample/SampleImage.hpp"

#include <gtest/gtest.h>

#include <set>

namespace Orvyn::ToolTests {
namespace {

// Width and height are pinned to literals, so a generator that changes size fails here even after
// the file is regenerated. EXPECT lets later checks run after a mismatch.
TEST(SampleImage, TheCommittedFileIsWhatTheGeneratorMakes)
{
    const Png::PngImage committed = Png::readPng(QX_SAMPLE_IMAGE);
    const Png::PngImage made = Sample::makeSampleImage();
    EXPECT_EQ(committed.width, 640);
    EXPECT_EQ(committed.height, 360);
    EXPECT_EQ(committed.channels, made.channels);
    EXPECT_EQ(committed.samples, made.samples) << "run qx_makesample samples/sample.png and commit the result";
}

TEST(SampleImage, IsNotSymmetricAndHasTransparencyAndSaturatedColour)
{
    const Png::PngImage image = Sample::makeSampleImage();
    // Both flags start true and one differing sample clears them for good, so a single mismatch
    // anywhere proves the image has no such symmetry.
    bool mirrored = true;
    bool flipped = true;
    std::set<int> alphas;
    bool pureRed = false;
    bool pureBlue = false;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // All four channels are read without checking the count, so the generator must keep
            // returning RGBA. Index 3 is alpha, and the 255 tests below assume 8-bit samples.
            for (int c = 0; c < 4; ++c) {
                mirrored = mirrored && image.at(x, y, c) == image.at(image.width - 1 - x, y, c);
                flipped = flipped && image.at(x, y, c) == image.at(x, image.height - 1 - y, c);
            }
            alphas.insert(image.at(x, y, 3));
            pureRed = pureRed || (image.at(x, y, 0) == 255 && image.at(x, y, 1) == 0 && image.at(x, y, 2) == 0);
            pureBlue = pureBlue || (image.at(x, y, 0) == 0 && image.at(x, y, 1) == 0 && image.at(x, y, 2) == 255);
        }
    }
    EXPECT_FALSE(mirrored);
    EXPECT_FALSE(flipped);
    // More than ten distinct alphas leaves at least nine values between the two extremes.
    EXPECT_TRUE(alphas.count(0) && alphas.count(255) && alphas.size() > 10) << "transparent, opaque and between";
    EXPECT_TRUE(pureRed && pureBlue);
}

} // namespace
} // namespace Orvyn::ToolTests
