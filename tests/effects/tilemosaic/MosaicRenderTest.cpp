// QX Tile Mosaic's pictures through the reference host: tiles against the
// CPU model of the cell geometry, plain sweeps against the CPU sweep
// geometry, hash-driven choices (dissolve, feathered sweeps, tile sizes)
// by statistics and invariants, compositing of tiles that are not opaque,
// tiny tiles at reduced resolution, and the 8- and 16-bit paths against
// each other.
#include "MosaicFixture.hpp"
#include "MosaicModel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

std::string at(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Every pixel of an aligned layer is the input pixel under its tile's
// centre: odd tile sides put the centre on a texel's centre.
TEST_F(MosaicTest, SquareTilesTakeTheColourAtTheirCentre)
{
    struct Case {
        int size;
        double ratio;
        unsigned downsample;
        int width, height;
        int tileWidth, tileHeight; // in render pixels
    } cases[] = {
        {5, 1, 1, 30, 20, 5, 5},
        {5, 3, 1, 45, 20, 15, 5},
        {10, 1, 2, 30, 20, 5, 5}, // "Size" is in full-resolution pixels
        {7, 1, 1, 21, 14, 7, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + ", ratio " + std::to_string(c.ratio) + ", 1/" +
                     std::to_string(c.downsample));
        effect().setDownsample({1, c.downsample}, {1, c.downsample});
        plainTiles(c.size, c.ratio);
        World input(c.width, c.height, k8Bit);
        fillRandom(input, 3 + c.size);
        const auto output = render(input);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const int cx = x / c.tileWidth * c.tileWidth + c.tileWidth / 2;
                const int cy = y / c.tileHeight * c.tileHeight + c.tileHeight / 2;
                if (output->pixel(x, y) != input.pixel(cx, cy) && ++wrong <= 3)
                    ADD_FAILURE() << at(x, y) << " is not the input at " << at(cx, cy);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Triangles of base 8 and height 8 over a linear gradient: each pixel has
// the colour of its triangle's colour point, sampled with linear
// filtering, so the partition (the shear, the diagonal, the half a base
// that each row is shifted by) and the colour points are both checked.
// Tiles whose colour point falls near or past the layer's edge, where the
// texture clamps, are left out.
TEST_F(MosaicTest, TriangleTilesFollowTheShearedCells)
{
    constexpr int kSide = 64;
    plainTiles(8);
    params().setPopup(kShapeTypeParam, 2);
    params().setCheckbox(kUseAlphaParam, true);
    World input(kSide, kSide, k8Bit);
    fillGradient(input);
    const auto output = render(input);
    int checked = 0, wrong = 0;
    std::set<long> tiles;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const TileOf tile = triangleTileOf(x, y, 8, 8, kSide, kSide);
            const CellPoint p = tile.colourPoint;
            if (p.x < 0.5 || p.x > kSide - 0.5 || p.y < 0.5 || p.y > kSide - 0.5)
                continue;
            ++checked;
            tiles.insert(tile.id);
            const PixelValue got = output->pixel(x, y);
            if ((std::fabs(got.red - gradientRed(p.x)) > 1.0 || std::fabs(got.green - gradientGreen(p.y)) > 1.0 ||
                 got.alpha != 255) &&
                ++wrong <= 3)
                ADD_FAILURE() << at(x, y) << " has red " << got.red << ", green " << got.green
                              << "; its colour point is " << p.x << ", " << p.y;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(checked, kSide * kSide / 2);
    EXPECT_GT(tiles.size(), 80u);
}

struct SweepCase {
    Sweep sweep;
    double degrees;
    double progress; // percent
    PF_Fixed raw = 0; // when not 0, the raw angle in place of degrees
};

// Plain sweeps take away exactly the tiles the CPU geometry predicts.
// Progress values lie clear of every tile's threshold (checked), so the
// GPU's rounding cannot decide a case. Running the rows in turn on one
// plug-in also shows that nothing of a frame's sweep is left for the next.
TEST_F(MosaicTest, PlainSweepsTakeTheTilesTheGeometryPredicts)
{
    constexpr int kWidth = 40, kHeight = 25, kTile = 5; // odd: each tile's colour is one texel
    const SweepCase cases[] = {
        {Sweep::Linear, 0, 37},     {Sweep::Linear, 90, 41},    {Sweep::Linear, 180, 63},
        {Sweep::Linear, 270, 29},   {Sweep::Linear, 30, 48},    {Sweep::Linear, 135, 52},
        {Sweep::Linear, -90, 29},   {Sweep::Linear, 450, 41},   {Sweep::Linear, 135, 98},
        {Sweep::Linear, 0, 37, -1}, {Sweep::Linear, 315, 70},   {Sweep::Linear, 225, 21},
        {Sweep::Linear, 45, 0},     {Sweep::Linear, 200, 100},
        {Sweep::RadialOut, 0, 0},   {Sweep::RadialOut, 0, 45},  {Sweep::RadialOut, 0, 100},
        {Sweep::RadialIn, 0, 0},    {Sweep::RadialIn, 0, 38},   {Sweep::RadialIn, 0, 100},
    };
    World input(kWidth, kHeight, k8Bit);
    fillRandom(input, 11);
    for (const SweepCase &c : cases) {
        const double degrees = c.raw != 0 ? c.raw / 65536.0 : c.degrees;
        SCOPED_TRACE("type " + std::to_string(int(c.sweep)) + ", " + std::to_string(degrees) + " degrees, " +
                     std::to_string(c.progress) + "%");
        plainTiles(kTile);
        params().setCheckbox(kUseAlphaParam, true);
        params().setPopup(kTransitionTypeParam, int(c.sweep));
        setPercent(kTransitionProgressParam, c.progress);
        if (c.raw != 0)
            setRawDirection(c.raw);
        else
            setDirection(c.degrees);
        const auto output = render(input);

        double margin = 1;
        int wrong = 0, removed = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const TileOf tile = squareTileOf(x, y, kTile, kTile, kWidth, kHeight);
                const double position = sweepPosition(c.sweep, c.degrees, tile.centre, kWidth, kHeight);
                const double threshold = c.sweep == Sweep::RadialIn ? 1 - position : position;
                if (c.progress > 0 && c.progress < 100)
                    margin = std::min(margin, std::fabs(c.progress / 100 - threshold));
                const bool gone = sweepRemoves(c.sweep, c.progress / 100, position);
                removed += gone;
                const PixelValue want =
                    gone ? PixelValue{} : input.pixel(int(tile.colourPoint.x), int(tile.colourPoint.y));
                if (output->pixel(x, y) != want && ++wrong <= 3)
                    ADD_FAILURE() << at(x, y) << (gone ? " should be gone" : " should stay");
            }
        }
        EXPECT_GT(margin, 1e-3) << "choose a progress clear of the tile thresholds";
        EXPECT_EQ(wrong, 0) << removed << " pixels predicted gone";
    }
}

// The fraction of tiles the random dissolve takes away.
double removedFraction(const World &output, int tile)
{
    int gone = 0, total = 0;
    for (int y = 0; y < output.height(); y += tile)
        for (int x = 0; x < output.width(); x += tile, ++total)
            gone += output.pixel(x, y).alpha == 0;
    return double(gone) / total;
}

TEST_F(MosaicTest, DissolveTakesAwayTheShareAskedForAtRandom)
{
    constexpr int kSide = 64, kTile = 2; // 1024 tiles
    World input(kSide, kSide, k8Bit);
    fillRandom(input, 5);
    plainTiles(kTile);
    params().setCheckbox(kUseAlphaParam, true);

    setPercent(kDissolveParam, 0);
    EXPECT_EQ(removedFraction(*render(input), kTile), 0.0);

    setPercent(kDissolveParam, 100);
    World clear(kSide, kSide, k8Bit);
    EXPECT_TRUE(sameImage(*render(input), clear));
    params().setCheckbox(kUseAlphaParam, false);
    EXPECT_TRUE(sameImage(*render(input), input)) << "without Use Alpha the input shows";
    params().setCheckbox(kUseAlphaParam, true);

    // Binomial: 1024 tiles at 0.3 has sigma 0.0143; four of them.
    setPercent(kDissolveParam, 30);
    params().setSlider(kDissolveRandomSeedParam, 1);
    const auto first = render(input);
    EXPECT_NEAR(removedFraction(*first, kTile), 0.3, 4 * 0.0143);
    EXPECT_TRUE(sameImage(*render(input), *first)) << "the same seed picks the same tiles";
    params().setSlider(kDissolveRandomSeedParam, 2);
    const auto second = render(input);
    EXPECT_NEAR(removedFraction(*second, kTile), 0.3, 4 * 0.0143);
    EXPECT_FALSE(sameImage(*second, *first)) << "another seed picks others";
}

// Tiles that a sweep has taken, one flag per tile.
std::vector<bool> goneTiles(const World &output, int tile)
{
    std::vector<bool> gone;
    for (int y = 0; y < output.height(); y += tile)
        for (int x = 0; x < output.width(); x += tile)
            gone.push_back(output.pixel(x, y).alpha == 0);
    return gone;
}

// With a feather band each tile waits a random share of it, but no tile
// comes back as the sweep advances, none goes at 0 and all are gone at 1.
TEST_F(MosaicTest, FeatheredSweepsOnlyEverTakeMoreTiles)
{
    constexpr int kWidth = 48, kHeight = 32, kTile = 4;
    World input(kWidth, kHeight, k8Bit);
    fillRandom(input, 9);
    for (const Sweep sweep : {Sweep::Linear, Sweep::RadialIn, Sweep::RadialOut}) {
        SCOPED_TRACE("type " + std::to_string(int(sweep)));
        plainTiles(kTile);
        params().setCheckbox(kUseAlphaParam, true);
        params().setPopup(kTransitionTypeParam, int(sweep));
        params().setSlider(kFeatherParam, 20);
        setDirection(30);
        std::vector<bool> before(goneTiles(input, kTile).size(), false);
        int count = 0;
        for (const double progress : {0.0, 20.0, 40.0, 60.0, 100.0}) {
            setPercent(kTransitionProgressParam, progress);
            const std::vector<bool> gone = goneTiles(*render(input), kTile);
            int now = 0;
            for (std::size_t i = 0; i < gone.size(); ++i) {
                EXPECT_FALSE(before[i] && !gone[i]) << "tile " << i << " came back at " << progress << "%";
                now += gone[i];
            }
            if (progress == 0) {
                EXPECT_EQ(now, 0);
            } else if (progress == 100) {
                EXPECT_EQ(now, int(gone.size()));
            } else if (progress > 20) {
                EXPECT_GT(now, count) << "the sweep advances at " << progress << "%";
            }
            count = now;
            before = gone;
        }
    }
}

// Less than a render pixel of feather draws the plain sweep: "Feather" 1 at
// half resolution is the picture of "Feather" 0.
TEST_F(MosaicTest, HalfAPixelOfFeatherIsNoFeather)
{
    World input(40, 24, k8Bit);
    fillRandom(input, 21);
    effect().setDownsample({1, 2}, {1, 2});
    plainTiles(8);
    params().setCheckbox(kUseAlphaParam, true);
    setPercent(kTransitionProgressParam, 43);
    setDirection(30);
    const auto plain = render(input);
    params().setSlider(kFeatherParam, 1);
    EXPECT_TRUE(sameImage(*render(input), *plain));
    params().setSlider(kFeatherParam, 40);
    EXPECT_FALSE(sameImage(*render(input), *plain)) << "20 render pixels of feather break the edge up";
}

// With "Size Random" at 100 % every tile is an aligned square of the
// normal side or twice or four times it ("Size Level" 2), and the choice
// depends on the cell, not on the resolution: an even "Size" at half
// resolution chooses the same tiles, cell for cell.
TEST_F(MosaicTest, RandomSizesAreAlignedSquaresChosenPerCell)
{
    // Side and corner of the tile of every normal cell; over the gradient
    // every tile has a colour of its own.
    struct TileMap {
        std::map<std::pair<float, float>, std::vector<std::pair<int, int>>> pixelsByColour;
        std::vector<int> sideOfCell; // in normal cells
    };
    const auto tileMap = [&](int side, int normal, bool everySize) {
        World input(side, side, k8Bit);
        fillGradient(input);
        const auto output = render(input);
        TileMap map;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                map.pixelsByColour[{output->pixel(x, y).red, output->pixel(x, y).green}].push_back({x, y});
        const int cells = side / normal;
        map.sideOfCell.assign(std::size_t(cells) * cells, 0);
        std::set<int> sides;
        for (const auto &[colour, pixels] : map.pixelsByColour) {
            int x0 = side, y0 = side, x1 = 0, y1 = 0;
            for (const auto &[x, y] : pixels) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
            const int w = x1 - x0;
            const bool square = w == y1 - y0 && std::size_t(w) * w == pixels.size();
            const bool allowed = w == normal || w == 2 * normal || w == 4 * normal;
            EXPECT_TRUE(square && allowed && x0 % w == 0 && y0 % w == 0)
                << "a tile of " << pixels.size() << " pixels in " << at(x0, y0) << " to " << at(x1, y1);
            sides.insert(w / normal);
            for (int cy = y0 / normal; cy < y1 / normal; ++cy)
                for (int cx = x0 / normal; cx < x1 / normal; ++cx)
                    map.sideOfCell[std::size_t(cy) * cells + cx] = w / normal;
        }
        if (everySize) {
            EXPECT_EQ(sides, (std::set<int>{1, 2, 4})) << "every size appears";
        }
        return map;
    };

    plainTiles(8);
    setPercent(kSizeRandomParam, 100);
    params().setSlider(kSizeLevelParam, 2);
    params().setSlider(kSizeRandomSeedParam, 7);
    const TileMap full = tileMap(64, 8, true);
    effect().setDownsample({1, 2}, {1, 2});
    const TileMap half = tileMap(32, 4, false);
    EXPECT_EQ(full.sideOfCell, half.sideOfCell);
}

// A tile that is not opaque goes over what lies behind it as straight
// colour: with "Use Alpha" it keeps its colour and alpha, without it it
// covers the input like any layer over another.
TEST_F(MosaicTest, TranslucentTilesGoOverTheBackground)
{
    struct Case {
        PixelValue colour;
        bool useAlpha;
        PixelValue want;
    } cases[] = {
        {{128, 255, 255, 255}, true, {128, 255, 255, 255}},
        {{128, 255, 255, 255}, false, {192, 255, 255, 255}}, // 0.5 + 0.5 * 0.5
        {{64, 200, 100, 20}, true, {64, 200, 100, 20}},
        {{255, 200, 100, 20}, false, {255, 200, 100, 20}},
        {{0, 200, 100, 20}, true, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("alpha " + std::to_string(c.colour.alpha) + (c.useAlpha ? ", Use Alpha" : ""));
        World input(20, 10, k8Bit);
        input.fill(c.colour);
        plainTiles(5);
        params().setCheckbox(kUseAlphaParam, c.useAlpha);
        const auto output = render(input);
        const PixelValue got = output->pixel(7, 3);
        EXPECT_NEAR(got.alpha, c.want.alpha, 1.0);
        if (c.want.alpha > 0) {
            EXPECT_NEAR(got.red, c.want.red, 2.0);
            EXPECT_NEAR(got.green, c.want.green, 2.0);
            EXPECT_NEAR(got.blue, c.want.blue, 2.0);
        }
        World uniform(20, 10, k8Bit);
        uniform.fill(got);
        EXPECT_TRUE(sameImage(*output, uniform));
    }
}

// A "Size" smaller than the preview's divisor is a one-pixel tile, not a
// tile of no size: the picture is the input.
TEST_F(MosaicTest, SizesBelowTheDivisorAreOnePixelTiles)
{
    World input(24, 16, k8Bit);
    fillRandom(input, 31);
    for (const unsigned divisor : {3u, 4u}) {
        SCOPED_TRACE(divisor);
        effect().setDownsample({1, divisor}, {1, divisor});
        plainTiles(2);
        EXPECT_TRUE(sameImage(*render(input), input));
    }
}

// A layer one pixel across (or a preview that small) has its tiles centred
// on that pixel, not on the sweep's start line: at "Transition Progress" 0
// without a feather nothing is taken, at either depth.
TEST_F(MosaicTest, OnePixelLayersShowTheirPixels)
{
    struct Case {
        int width, height;
        double degrees;
        unsigned divisor;
    } cases[] = {
        {1, 28, 0, 1}, {1, 100, 45, 1}, {28, 1, 90, 1}, {1, 1, 0, 1}, {1, 1, 90, 64},
    };
    for (const PF_PixelFormat format : {k8Bit, k16Bit}) {
        const float opaque = format == k8Bit ? 255.0f : 32768.0f;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                         std::to_string(c.degrees) + " degrees, 1/" + std::to_string(c.divisor) +
                         (format == k8Bit ? ", 8 bits" : ", 16 bits"));
            World eight(c.width, c.height, k8Bit);
            fillRandom(eight, 13);
            const auto deep = deepCopy(eight);
            World &input = format == k8Bit ? eight : *deep;
            effect().setDownsample({1, c.divisor}, {1, c.divisor});
            plainTiles(10);
            params().setCheckbox(kUseAlphaParam, true);
            setDirection(c.degrees);
            const auto output = render(input);
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    EXPECT_EQ(output->pixel(x, y).alpha, opaque) << at(x, y);
            if (c.width == 1 && c.height == 1) {
                EXPECT_EQ(output->pixel(0, 0), input.pixel(0, 0));
            }
        }
    }
}

// The same picture at 8 and 16 bits gives the same tiles, sweeps and
// random choices, and no 16-bit channel above 32768 (the host checks that
// on every render). The render target's layers are as deep as the world,
// so the two differ by the 8-bit output's rounding alone. Translucent
// pixels are compared premultiplied, as the layer holds them: read back
// straight, one 8-bit step is magnified by 1 / alpha.
TEST_F(MosaicTest, EightAndSixteenBitsAgree)
{
    World opaque(48, 32, k8Bit);
    fillRandom(opaque, 41);
    World translucent(48, 32, k8Bit);
    fillRandom(translucent, 43, 40);
    struct Setting {
        int shape;
        int size;
        double sizeRandom, dissolve, progress;
        int feather;
        bool useAlpha;
    } settings[] = {
        {1, 6, 0, 0, 0, 0, false},
        {2, 8, 50, 20, 30, 0, true},
        {1, 4, 100, 30, 55, 12, false},
        {2, 5, 0, 0, 70, 30, true},
    };
    for (const Setting &s : settings) {
        SCOPED_TRACE("shape " + std::to_string(s.shape) + ", size " + std::to_string(s.size));
        plainTiles(s.size);
        params().setPopup(kShapeTypeParam, s.shape);
        setPercent(kSizeRandomParam, s.sizeRandom);
        setPercent(kDissolveParam, s.dissolve);
        setPercent(kTransitionProgressParam, s.progress);
        params().setSlider(kFeatherParam, s.feather);
        params().setCheckbox(kUseAlphaParam, s.useAlpha);
        setDirection(60);
        for (World *input : {&opaque, &translucent}) {
            const bool premultiply = input == &translucent;
            const auto eight = render(*input);
            const auto sixteen = render(*deepCopy(*input));
            double worst = 0;
            for (int y = 0; y < input->height(); ++y) {
                for (int x = 0; x < input->width(); ++x) {
                    const PixelValue a = eight->pixel(x, y);
                    const PixelValue b = sixteen->pixel(x, y);
                    const double alpha8 = a.alpha / 255.0, alpha16 = b.alpha / 32768.0;
                    const double weight8 = premultiply ? alpha8 : 1, weight16 = premultiply ? alpha16 : 1;
                    worst = std::max({worst, std::fabs(alpha8 - alpha16),
                                      std::fabs(weight8 * a.red / 255 - weight16 * b.red / 32768),
                                      std::fabs(weight8 * a.green / 255 - weight16 * b.green / 32768),
                                      std::fabs(weight8 * a.blue / 255 - weight16 * b.blue / 32768)});
                }
            }
            EXPECT_LE(worst, (premultiply ? 1.5 : 1.0) / 255 + 1e-6) << (premultiply ? "translucent" : "opaque");
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
