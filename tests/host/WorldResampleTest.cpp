// Copies of worlds at a downsample and another depth.
#include "host/WorldResample.hpp"

#include <gtest/gtest.h>

namespace Orvyn::Host {
namespace {

TEST(WorldResample, SizesFollowTheFactorAndKeepAPixel)
{
    struct Case {
        int size;
        PF_RationalScale scale;
        int expected;
    };
    const Case cases[] = {{9, {1, 1}, 9}, {9, {1, 2}, 4}, {9, {2, 3}, 6}, {7, {1, 3}, 2},
                          {3, {1, 8}, 1}, {0, {1, 2}, 0}, {9, {0, 1}, 9}, {9, {1, 0}, 9}};
    for (const Case &c : cases)
        EXPECT_EQ(downsampledSize(c.size, c.scale), c.expected)
            << c.size << " at " << c.scale.num << "/" << c.scale.den;
}

TEST(WorldResample, EachPixelTakesTheSourcePixelUnderItsCentre)
{
    World source(6, 1, PF_PixelFormat_ARGB32);
    for (int x = 0; x < 6; ++x)
        source.setPixel(x, 0, PixelValue{255, float(x), 0, 0});
    struct Case {
        PF_RationalScale scale;
        std::vector<int> columns;
    };
    const Case cases[] = {{{1, 1}, {0, 1, 2, 3, 4, 5}}, {{1, 2}, {1, 3, 5}}, {{2, 3}, {0, 2, 3, 5}}, {{1, 3}, {1, 4}}};
    for (const Case &c : cases) {
        const auto copy = downsampledCopy(source, c.scale, {1, 1}, PF_PixelFormat_ARGB32);
        ASSERT_EQ(copy->width(), int(c.columns.size()));
        for (int x = 0; x < copy->width(); ++x)
            EXPECT_EQ(copy->pixel(x, 0).red, float(c.columns[std::size_t(x)])) << c.scale.num << "/" << c.scale.den;
    }
}

TEST(WorldResample, ACopyAtTheSameDepthKeepsTheBytesAndItsOwnRows)
{
    World source(3, 2, PF_PixelFormat_ARGB128, WorldOptions{2, 16});
    source.setPixel(2, 1, PixelValue{0.5f, 7.25f, -1.0f, 0.1f});
    const auto copy = downsampledCopy(source, {1, 1}, {1, 1}, PF_PixelFormat_ARGB128);
    EXPECT_EQ(copy->format(), PF_PixelFormat_ARGB128);
    EXPECT_EQ(copy->pixel(2, 1), (PixelValue{0.5f, 7.25f, -1.0f, 0.1f})); // floats beyond 0..1 kept
    EXPECT_TRUE(compareWorlds(source, *copy).within(0));
    EXPECT_TRUE(copy->integrityProblems().empty());
}

TEST(WorldResample, DepthsConvertThroughFullScale)
{
    struct Case {
        PF_PixelFormat from;
        PF_PixelFormat to;
        PixelValue in;
        PixelValue out;
    };
    const Case cases[] = {
        {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, {255, 128, 1, 0}, {32768, 16448, 129, 0}},
        {PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB32, {32768, 16384, 64, 0}, {255, 128, 0, 0}},
        {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB128, {255, 51, 0, 102}, {1.0f, 0.2f, 0.0f, 0.4f}},
        {PF_PixelFormat_ARGB128, PF_PixelFormat_ARGB64, {2.0f, 0.5f, -1.0f, 1.0f}, {32768, 16384, 0, 32768}},
    };
    for (const Case &c : cases) {
        World source(1, 1, c.from);
        source.setPixel(0, 0, c.in);
        const auto copy = downsampledCopy(source, {1, 1}, {1, 1}, c.to);
        const PixelValue out = copy->pixel(0, 0);
        EXPECT_NEAR(out.alpha, c.out.alpha, 1e-6) << formatName(c.from) << " to " << formatName(c.to);
        EXPECT_NEAR(out.red, c.out.red, 1e-6) << formatName(c.from) << " to " << formatName(c.to);
        EXPECT_NEAR(out.green, c.out.green, 1e-6) << formatName(c.from) << " to " << formatName(c.to);
        EXPECT_NEAR(out.blue, c.out.blue, 1e-6) << formatName(c.from) << " to " << formatName(c.to);
        EXPECT_TRUE(copy->integrityProblems().empty());
    }
}

} // namespace
} // namespace Orvyn::Host
