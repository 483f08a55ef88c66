// PNG samples into host worlds and back at each depth: the scaling between
// the file's range and the world's, and what the written PNG keeps.
#include "TestImages.hpp"
#include "tools/qxrender/ImageWorlds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvyn::Tools {
namespace {

using Png::Channels;
using Png::PngImage;
using ToolTests::patternImage;
using ToolTests::rgbaSample;

// The world's channel for a file sample, by the formula the host's scales
// imply: 8-bit 0..255, 16-bit 0..32768, float 0..1.
double expectedWorld(std::uint16_t sample, int fileMax, PF_PixelFormat format)
{
    // Sample 128 of an 8-bit file, for example, is 128 / 255, which a 16-bit world holds as 16448
    // (16448.25 rounded).
    const double unit = double(sample) / fileMax;
    if (format == PF_PixelFormat_ARGB32)
        return std::round(unit * 255);
    if (format == PF_PixelFormat_ARGB64)
        return std::round(unit * 32768);
    // Narrowed to float because the test compares for exact equality, and the double quotient
    // would differ from what the world can store.
    return float(unit);
}

TEST(ImageWorlds, EverySampleLandsInTheWorldsScale)
{
    // Two file depths, four channel layouts and three world formats give 24 combinations. The
    // image is wider than it is high, so swapped axes cannot pass.
    for (int bits : {8, 16}) {
        for (Channels channels : {Channels::Grey, Channels::GreyAlpha, Channels::Rgb, Channels::Rgba}) {
            const PngImage image = patternImage(19, 7, bits, channels);
            for (PF_PixelFormat format : {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
                const auto world = worldFromImage(image, format);
                ASSERT_EQ(world->width(), 19);
                ASSERT_EQ(world->height(), 7);
                for (int y = 0; y < 7; ++y) {
                    for (int x = 0; x < 19; ++x) {
                        const Host::PixelValue p = world->pixel(x, y);
                        // Listed as red, green, blue, alpha to match the channel index given to
                        // rgbaSample; a PixelValue itself starts with alpha.
                        const float got[] = {p.red, p.green, p.blue, p.alpha};
                        for (int c = 0; c < 4; ++c)
                            ASSERT_EQ(got[c], expectedWorld(rgbaSample(image, x, y, c), image.maxValue(), format))
                                << bits << "-bit file, channel " << c << " at " << x << ", " << y << " in a "
                                << Host::formatName(format) << " world";
                    }
                }
            }
        }
    }
}

TEST(ImageWorlds, AnEightBitFileThroughAnEightBitWorldIsExact)
{
    const PngImage image = patternImage(23, 11, 8, Channels::Rgba);
    const PngImage back = imageFromWorld(*worldFromImage(image, PF_PixelFormat_ARGB32));
    EXPECT_EQ(back.bitDepth, 8);
    EXPECT_EQ(back.channels, Channels::Rgba);
    // Comparing the whole sample vectors covers the order of pixels and channels as well as their
    // values.
    EXPECT_EQ(back.samples, image.samples);
}

TEST(ImageWorlds, SixteenBitAndFloatWorldsWriteSixteenBitFiles)
{
    const PngImage image = patternImage(23, 11, 16, Channels::Rgba);
    const PngImage fromFloat = imageFromWorld(*worldFromImage(image, PF_PixelFormat_ARGB128));
    EXPECT_EQ(fromFloat.bitDepth, 16);
    EXPECT_EQ(fromFloat.samples, image.samples); // float keeps 16 bits whole

    const PngImage from16 = imageFromWorld(*worldFromImage(image, PF_PixelFormat_ARGB64));
    ASSERT_EQ(from16.bitDepth, 16);
    for (std::size_t i = 0; i < image.samples.size(); ++i) {
        // A 16-bit world has 32769 levels for 65536 file values, so the trip loses some and the
        // expectation has to round twice, as the conversion does. Sample 1 becomes 0.50001, is
        // held as 1, and comes back as 1.99997, written as 2.
        const double host = std::round(image.samples[i] * 32768.0 / 65535.0);
        ASSERT_EQ(from16.samples[i], std::round(host * 65535.0 / 32768.0)) << "sample " << i;
    }
}

TEST(ImageWorlds, OutOfRangeChannelsAreClampedWhenWritten)
{
    Host::World deep(4, 1, PF_PixelFormat_ARGB64);
    deep.setPixel(0, 0, {32768, 32769, 65535, 0}); // a plug-in overshooting 32768
    Host::World floating(4, 1, PF_PixelFormat_ARGB128);
    // Alpha comes first in the braces, so here red is 1.5, green -0.25 and blue NaN, which are
    // channels 0, 1 and 2 in the checks below.
    floating.setPixel(0, 0, {1.0f, 1.5f, -0.25f, std::numeric_limits<float>::quiet_NaN()});
    floating.setPixel(1, 0, {0.5f, std::numeric_limits<float>::infinity(), 0.5f, 0.0f});

    const PngImage a = imageFromWorld(deep);
    EXPECT_EQ(rgbaSample(a, 0, 0, 0), 65535);
    EXPECT_EQ(rgbaSample(a, 0, 0, 1), 65535);
    EXPECT_EQ(rgbaSample(a, 0, 0, 2), 0);
    const PngImage b = imageFromWorld(floating);
    EXPECT_EQ(rgbaSample(b, 0, 0, 0), 65535);
    EXPECT_EQ(rgbaSample(b, 0, 0, 1), 0);
    EXPECT_EQ(rgbaSample(b, 0, 0, 2), 0); // NaN
    EXPECT_EQ(rgbaSample(b, 0, 0, 3), 65535);
    EXPECT_EQ(rgbaSample(b, 1, 0, 0), 65535);
    // Half of 65535 is 32767.5, which rounds up.
    EXPECT_EQ(rgbaSample(b, 1, 0, 3), 32768);
}

TEST(ImageWorlds, AnAlphaChannelIsWrittenOnlyWhenSomethingIsTransparent)
{
    Host::World world(3, 2, PF_PixelFormat_ARGB32);
    world.fill({255, 10, 20, 30});
    EXPECT_EQ(imageFromWorld(world).channels, Channels::Rgb);
    // A single pixel one level short of opaque, in the last corner, is enough to give the whole
    // file an alpha channel, so the search for transparency must reach the end and allow no
    // tolerance.
    world.setPixel(2, 1, {254, 10, 20, 30});
    const PngImage image = imageFromWorld(world);
    EXPECT_EQ(image.channels, Channels::Rgba);
    EXPECT_EQ(rgbaSample(image, 2, 1, 3), 254);
    // Grey files come back as colour: an effect may well have coloured them.
    const PngImage grey = patternImage(5, 5, 8, Channels::Grey);
    // The grey file has no alpha and its world is opaque, so it takes the three-channel layout.
    EXPECT_EQ(imageFromWorld(*worldFromImage(grey, PF_PixelFormat_ARGB32)).channels, Channels::Rgb);
}

} // namespace
} // namespace Orvyn::Tools
