// QX Tile Mosaic over transparency: a tile whose colour point falls
// between texels mixes them premultiplied, so what is stored under
// transparent pixels never tints it and a tile half over a colour keeps
// that colour at half its alpha; at 8 and 16 bits.
#include "MosaicFixture.hpp"

#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

double channelMax(PF_PixelFormat format)
{
    return format == k8Bit ? 255.0 : 32768.0;
}

// Two soft logos that differ only in the colour under their transparent
// pixels render alike, whatever tiles cut them.
TEST_F(MosaicTest, WhatLiesUnderTransparencyNeverShows)
{
    for (const PF_PixelFormat format : {k8Bit, k16Bit}) {
        World overBlack(48, 40, format);
        World overColour(48, 40, format);
        fillSoftLogo(overBlack, 0);
        fillSoftLogo(overColour, 7);
        for (const int shape : {1, 2}) {
            for (const int size : {4, 6, 7}) {
                SCOPED_TRACE(std::string(format == k8Bit ? "8" : "16") + " bits, shape " + std::to_string(shape) +
                             ", size " + std::to_string(size));
                plainTiles(size);
                params().setPopup(kShapeTypeParam, shape);
                params().setCheckbox(kUseAlphaParam, true);
                EXPECT_TRUE(sameImage(*render(overBlack), *render(overColour)));
            }
        }
    }
}

// A red band from x = 6 on, on transparency whose stored colour is green
// or black. Tiles of 4 take their colour at x = 6, half on the band: that
// tile is the band's red at half alpha.
TEST_F(MosaicTest, ATileHalfOverAColourKeepsItAtHalfAlpha)
{
    struct Case {
        PF_PixelFormat format;
        PixelValue hidden; // 8-bit levels
    } cases[] = {
        {k8Bit, {0, 0, 255, 0}},
        {k8Bit, {0, 0, 0, 0}},
        {k16Bit, {0, 0, 255, 0}},
        {k16Bit, {0, 0, 0, 0}},
    };
    const PixelValue red{255, 220, 30, 30};
    for (const Case &c : cases) {
        const double m = channelMax(c.format);
        const auto level = [m](const PixelValue &p) {
            const double k = m / 255.0;
            return PixelValue{float(p.alpha * k), float(p.red * k), float(p.green * k), float(p.blue * k)};
        };
        SCOPED_TRACE(std::string(c.format == k8Bit ? "8" : "16") + " bits, hidden green " +
                     std::to_string(c.hidden.green));
        World input(16, 12, c.format);
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x)
                input.setPixel(x, y, level(x >= 6 ? red : c.hidden));
        plainTiles(4);
        params().setCheckbox(kUseAlphaParam, true);
        const auto output = render(input);
        for (const int y : {1, 5, 10}) {
            const PixelValue got = output->pixel(5, y);
            const double tolerance = 2.0 * m / 255.0;
            EXPECT_NEAR(got.alpha, 0.5 * m, tolerance) << "row " << y;
            EXPECT_NEAR(got.red, 220 * m / 255.0, tolerance) << "row " << y;
            EXPECT_NEAR(got.green, 30 * m / 255.0, tolerance) << "row " << y;
            EXPECT_NEAR(got.blue, 30 * m / 255.0, tolerance) << "row " << y;
        }
        // The tiles wholly over the band, and those wholly off it.
        EXPECT_EQ(output->pixel(9, 3), input.pixel(9, 3));
        EXPECT_EQ(output->pixel(2, 3).alpha, 0.0f);
    }
}

} // namespace
} // namespace Orvyn::Testing
