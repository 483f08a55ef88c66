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

// A preview's layer is the full layer made smaller: each pixel the mean of
// the block under it in premultiplied colour, so a 1-pixel line keeps its
// share wherever it lies and colour under alpha 0 never shows. Factors that
// do not divide a pixel weigh the source pixels by the area they cover.
TEST(WorldResample, EachPixelIsThePremultipliedMeanOfItsBlock)
{
    // One row: opaque red 200 at 0, a transparent pixel with bright green
    // under it at 1, half-covered blue 240 at 2, opaque white at 3, black
    // at 4 and 5.
    World source(6, 1, PF_PixelFormat_ARGB32);
    const PixelValue pixels[] = {{255, 200, 0, 0},   {0, 0, 255, 0},   {128, 0, 0, 240},
                                 {255, 255, 255, 255}, {255, 0, 0, 0}, {255, 0, 0, 0}};
    for (int x = 0; x < 6; ++x)
        source.setPixel(x, 0, pixels[x]);
    struct Case {
        PF_RationalScale scale;
        std::vector<PixelValue> expected;
    };
    const Case cases[] = {
        // Halves: red alone over the hidden green; blue over white weighed
        // by alpha (blue (128 x 240 + 255 x 255) / 383, red and green
        // 255 x 255 / 383); black.
        {{1, 2}, {{127.5f, 200, 0, 0}, {191.5f, 170, 170, 250}, {255, 0, 0, 0}}},
        // Thirds: the blue pixel joins the red one's block.
        {{1, 3}, {{127.67f, 133, 0, 80}, {255, 85, 85, 85}}},
        // Two thirds: each new pixel covers one and a half old ones.
        {{2, 3}, {{170, 200, 0, 0}, {85, 0, 0, 240}, {255, 170, 170, 170}, {255, 0, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scale.num << "/" << c.scale.den);
        const auto copy = downsampledCopy(source, c.scale, {1, 1}, PF_PixelFormat_ARGB32);
        ASSERT_EQ(copy->width(), int(c.expected.size()));
        ASSERT_EQ(copy->height(), 1);
        for (int x = 0; x < copy->width(); ++x) {
            const PixelValue got = copy->pixel(x, 0);
            const PixelValue &want = c.expected[std::size_t(x)];
            EXPECT_NEAR(got.alpha, want.alpha, 0.5) << "column " << x;
            EXPECT_NEAR(got.red, want.red, 0.5) << "column " << x;
            EXPECT_NEAR(got.green, want.green, 0.5) << "column " << x;
            EXPECT_NEAR(got.blue, want.blue, 0.5) << "column " << x;
        }
        EXPECT_TRUE(copy->integrityProblems().empty());
    }
}

// A frame's 1-pixel border lines, on both axes: at 1/2 each line keeps
// half of its block's alpha and its own colour, on either parity.
TEST(WorldResample, ThinLinesKeepTheirShareOnBothAxes)
{
    for (int offset : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "line at " << 4 + offset);
        World source(8, 8, PF_PixelFormat_ARGB64);
        for (int i = 0; i < 8; ++i) {
            source.setPixel(4 + offset, i, PixelValue{32768, 32768, 0, 0});
            source.setPixel(i, 4 + offset, PixelValue{32768, 32768, 0, 0});
        }
        const auto copy = downsampledCopy(source, {1, 2}, {1, 2}, PF_PixelFormat_ARGB64);
        ASSERT_EQ(copy->width(), 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool onColumn = x == 2, onRow = y == 2;
                const float alpha = onColumn && onRow ? 24576 : (onColumn || onRow ? 16384 : 0);
                EXPECT_EQ(copy->pixel(x, y), (PixelValue{alpha, alpha > 0 ? 32768.0f : 0.0f, 0, 0})) << x << ", " << y;
            }
    }
}

// Float keeps values beyond 0..1 through the mean; a block with no alpha
// is transparent black, whatever colour lay under it.
TEST(WorldResample, FloatMeansKeepTheirRangeAndEmptyBlocksAreBlack)
{
    World source(4, 2, PF_PixelFormat_ARGB128);
    source.fill(PixelValue{1.0f, 3.0f, -1.0f, 0.5f});
    source.setPixel(2, 0, PixelValue{0.0f, 9.0f, 9.0f, 9.0f});
    source.setPixel(3, 0, PixelValue{0.0f, 9.0f, 9.0f, 9.0f});
    source.setPixel(2, 1, PixelValue{0.0f, 9.0f, 9.0f, 9.0f});
    source.setPixel(3, 1, PixelValue{0.0f, 9.0f, 9.0f, 9.0f});
    source.setPixel(1, 1, PixelValue{0.5f, 1.0f, 1.0f, 1.0f});
    const auto copy = downsampledCopy(source, {1, 2}, {1, 2}, PF_PixelFormat_ARGB128);
    ASSERT_EQ(copy->width(), 2);
    ASSERT_EQ(copy->height(), 1);
    const PixelValue left = copy->pixel(0, 0);
    EXPECT_FLOAT_EQ(left.alpha, 3.5f / 4);
    EXPECT_FLOAT_EQ(left.red, (3.0f * 3 + 0.5f) / 3.5f);
    EXPECT_FLOAT_EQ(left.green, (-1.0f * 3 + 0.5f) / 3.5f);
    EXPECT_FLOAT_EQ(left.blue, (0.5f * 3 + 0.5f) / 3.5f);
    EXPECT_EQ(copy->pixel(1, 0), PixelValue{});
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
