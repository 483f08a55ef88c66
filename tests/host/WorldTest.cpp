// Host worlds: layout, pixel access at the three depths, and the markers
// that catch writes outside the image.
#include "host/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Orvyn::Host {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Depth {
    PF_PixelFormat format;
    std::size_t bytes;
    PixelValue sample;
};

// GoogleTest finds this by the type of its argument, so a failing case is printed by its format
// name.
void PrintTo(const Depth &d, std::ostream *out)
{
    *out << formatName(d.format);
}

class WorldDepth : public ::testing::TestWithParam<Depth> {};

TEST_P(WorldDepth, RowsArePaddedAndPixelsRoundTrip)
{
    const Depth &depth = GetParam();
    World world(5, 4, depth.format, WorldOptions{3, 32});
    EXPECT_EQ(world.pixelBytes(), depth.bytes);
    // Five pixels and three of padding make a stride of 8 pixels: 32, 64 or 128 bytes for the
    // three depths.
    EXPECT_EQ(world.rowBytes(), 8 * depth.bytes);
    EXPECT_EQ(world.def()->rowbytes, A_long(8 * depth.bytes));
    EXPECT_EQ(formatOfWorld(world.def()), depth.format);
    EXPECT_EQ(world.pixel(4, 3), PixelValue{});

    world.setPixel(4, 3, depth.sample);
    EXPECT_EQ(world.pixel(4, 3), depth.sample);
    // Host order in memory: alpha first.
    const unsigned char *last = world.row(3) + 4 * depth.bytes;
    // The row is reached through the stride, not the width; counting 3 x 5 pixels would land
    // inside an earlier row.
    EXPECT_EQ(last, static_cast<unsigned char *>(world.def()->data) + 3 * world.rowBytes() + 4 * depth.bytes);
    EXPECT_TRUE(world.integrityProblems().empty());

    // The fill has to stop at column 4 in each row: touching the padding would show up in the
    // integrity check below.
    world.fill(depth.sample);
    EXPECT_EQ(world.pixel(0, 0), depth.sample);
    EXPECT_TRUE(world.integrityProblems().empty());
    // Column 5 still lies inside the 8-pixel stride, so memory exists there; the refusal has to
    // come from the image's width.
    EXPECT_THROW(world.pixel(5, 0), HostError);
    EXPECT_THROW(world.setPixel(0, -1, depth.sample), HostError);
}

// GoogleTest allows only letters, digits and underscores in these names, so "8-bit" and "16-bit"
// are mapped to other words. The float sample goes beyond 0..1 and uses exact binary fractions, so
// equality holds after the round trip.
INSTANTIATE_TEST_SUITE_P(
    Host, WorldDepth,
    ::testing::Values(Depth{PF_PixelFormat_ARGB32, 4, PixelValue{255, 10, 20, 30}},
                      Depth{PF_PixelFormat_ARGB64, 8, PixelValue{32768, 1000, 20000, 32767}},
                      Depth{PF_PixelFormat_ARGB128, 16, PixelValue{1.0f, -0.5f, 2.25f, 0.125f}}),
    [](const auto &info) { return std::string(formatName(info.param.format)) == "8-bit"    ? "Bits8"
                                  : std::string(formatName(info.param.format)) == "16-bit" ? "Bits16"
                                                                                           : "Float"; });

TEST(World, EightBitPixelsAreAlphaRedGreenBlueBytes)
{
    World world(2, 1, PF_PixelFormat_ARGB32);
    world.setPixel(1, 0, PixelValue{255, 1, 2, 3});
    // Pixel 1 takes bytes 4 to 7 of the row, four bytes to a pixel.
    EXPECT_THAT(std::vector<unsigned char>(world.row(0) + 4, world.row(0) + 8), ElementsAre(255, 1, 2, 3));
}

TEST(World, WritesOutsideTheImageAreFound)
{
    struct Write {
        const char *what;
        long offset; // from the first pixel
    };
    const Write writes[] = {
        {"bytes before the pixel block", -1},
        {"row padding", 4 * 4},              // just past row 0's pixels
        {"bytes after the pixel block", 3 * 6 * 4}, // rows of 6 pixels, 3 rows
    };
    for (const Write &write : writes) {
        // A new world for each write keeps the damage apart, so exactly one problem can be
        // expected.
        World world(4, 3, PF_PixelFormat_ARGB32, WorldOptions{2, 16});
        // The zero has to differ from the marker byte it replaces, or the write would go unseen.
        static_cast<unsigned char *>(world.def()->data)[write.offset] = 0;
        const auto problems = world.integrityProblems();
        ASSERT_EQ(problems.size(), 1u) << write.what;
        EXPECT_THAT(problems[0], HasSubstr(write.what));
    }
}

TEST(World, SixteenBitChannelsAboveTheMaximumAreFound)
{
    World world(3, 2, PF_PixelFormat_ARGB64);
    world.setPixel(2, 1, PixelValue{32768, 32768, 32768, 32768});
    EXPECT_TRUE(world.integrityProblems().empty());
    // The 16-bit channel can hold 32769, and setPixel stores it unclamped; the integrity check is
    // what reports it. Rows in the message count from 0.
    world.setPixel(2, 1, PixelValue{32768, 32769, 0, 0});
    const auto problems = world.integrityProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("above 32768 (first in row 1)"));
}

TEST(World, EmptyWorldsHaveNoPixelsButAreSound)
{
    World empty(0, 0, PF_PixelFormat_ARGB32);
    EXPECT_EQ(empty.def()->data, nullptr);
    // The stride stays positive even though there is no pixel block to step through.
    EXPECT_GT(empty.def()->rowbytes, 0);
    EXPECT_TRUE(empty.integrityProblems().empty());
    EXPECT_THROW(World(1, 1, PF_PixelFormat_INVALID), HostError);
    EXPECT_THROW(World(-1, 1, PF_PixelFormat_ARGB32), HostError);
}

TEST(World, CompareGivesTheLargestDifferenceAndWhereItStarts)
{
    World a(3, 3, PF_PixelFormat_ARGB32);
    World b(3, 3, PF_PixelFormat_ARGB32);
    a.fill(PixelValue{255, 100, 100, 100});
    b.fill(PixelValue{255, 100, 100, 100});
    EXPECT_TRUE(compareWorlds(a, b).within(0));
    b.setPixel(2, 1, PixelValue{255, 103, 100, 100});
    // The differences are 3 at (2, 1) and 1 at (0, 2). The first is both the largest and the
    // earlier one row by row, although its column lies further right.
    b.setPixel(0, 2, PixelValue{255, 100, 101, 100});
    const WorldDifference difference = compareWorlds(a, b, 1);
    EXPECT_EQ(difference.maxDifference, 3);
    EXPECT_EQ(difference.firstX, 2);
    EXPECT_EQ(difference.firstY, 1);
    EXPECT_FALSE(difference.within(2));
    EXPECT_TRUE(difference.within(3));
    World other(3, 2, PF_PixelFormat_ARGB32);
    // Worlds of different sizes are outside any tolerance, however large.
    EXPECT_FALSE(compareWorlds(a, other).within(1000));

    World f(1, 1, PF_PixelFormat_ARGB128);
    World g(1, 1, PF_PixelFormat_ARGB128);
    // Comparisons with NaN are false, so a plain search for the largest difference would pass over
    // it; it must count as a mismatch at any tolerance.
    g.setPixel(0, 0, PixelValue{NAN, 0, 0, 0});
    EXPECT_FALSE(compareWorlds(f, g).within(1e30));
}

} // namespace
} // namespace Orvyn::Host
