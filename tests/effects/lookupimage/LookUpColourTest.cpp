// Colours through "QX Look Up Image", held against the CPU trilinear model
// over tables built here: the identity, an inversion, a curve that moves
// every channel differently, at several intensities and in both layouts
// (the 4x4 one only from a project's stored value). Without a usable table
// the input comes back.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "LookUpTables.hpp"
#include "TestImages.hpp"

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

// Opaque colours with every pair of 8-bit extremes, then rows at alpha 128
// and 64 and a few transparent pixels that hold colour.
std::unique_ptr<World> rampWithAlpha()
{
    auto input = std::make_unique<World>(16, 24, PF_PixelFormat_ARGB32);
    fillColourRamp(*input);
    for (int y = 18; y < 24; ++y)
        for (int x = 0; x < 16; ++x) {
            PixelValue p = input->pixel(x, y);
            p.alpha = y < 21 ? 128.0f : 64.0f;
            if (x == 3 && y == 20)
                p.alpha = 0.0f;
            input->setPixel(x, y, p);
        }
    return input;
}

// Every 8-bit colour picks its own tiles and place in them: random opaque
// colours.
std::unique_ptr<World> randomOpaque(int width, int height, unsigned seed)
{
    auto input = std::make_unique<World>(width, height, PF_PixelFormat_ARGB32);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            input->setPixel(x, y, PixelValue{255.0f, float(byte(random)), float(byte(random)), float(byte(random))});
    return input;
}

PixelModel passThrough()
{
    return [](const StraightColour &in, int, int) { return in; };
}

void setTable(EffectSession &session, World &table, int type, double intensityPercent)
{
    session.params().setLayerImage(kLookUpLayer, table);
    session.params().setPopup(kLookUpType, type);
    session.params().setFloatSlider(kIntensity, intensityPercent);
}

// ---- Tables against the model --------------------------------------------

struct TableCase {
    std::string name;
    TableShape shape;
    int type; // the pop-up's stored value
    ColourMap map;
    double intensityPercent;
};

void PrintTo(const TableCase &c, std::ostream *out)
{
    *out << c.name;
}

class LookUpTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(LookUpTableTest, MatchesTheTrilinearModel)
{
    const TableCase &c = GetParam();
    EffectSession session("QX Look Up Image");
    // The table's alpha is not used: the input's stays.
    auto table = makeTable(c.shape, c.map, 77.0f);
    setTable(session, *table, c.type, c.intensityPercent);
    const double intensity = c.intensityPercent / 100.0;

    auto ramp = rampWithAlpha();
    auto output = renderClean(session, *ramp);
    EXPECT_TRUE(matchesModel(*ramp, *output, lookUpModel(*table, c.shape, intensity)));

    auto random = randomOpaque(32, 16, 5);
    output = renderClean(session, *random);
    EXPECT_TRUE(matchesModel(*random, *output, lookUpModel(*table, c.shape, intensity)));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LookUpTableTest,
    ::testing::Values(TableCase{"Identity8x8", kTable8x8, 1, identityMap, 100.0},
                      TableCase{"Invert8x8", kTable8x8, 1, invertMap, 100.0},
                      TableCase{"Invert8x8Half", kTable8x8, 1, invertMap, 50.0},
                      TableCase{"Invert8x8None", kTable8x8, 1, invertMap, 0.0},
                      TableCase{"Curve8x8", kTable8x8, 1, curveMap, 100.0},
                      TableCase{"Curve8x8Part", kTable8x8, 1, curveMap, 35.0},
                      TableCase{"Curve4x4", kTable4x4, 2, curveMap, 100.0},
                      TableCase{"Invert4x4Part", kTable4x4, 2, invertMap, 70.0}),
    [](const auto &info) { return info.param.name; });

// The identity table gives the input back, and the inverting table 255
// minus it, within one 8-bit step, whatever the model says.
TEST(LookUpImage, IdentityAndInversionHoldWithoutTheModel)
{
    EffectSession session("QX Look Up Image");
    auto input = randomOpaque(40, 30, 11);
    auto identity = makeTable(kTable8x8, identityMap);
    setTable(session, *identity, 1, 100.0);
    auto output = renderClean(session, *input);
    EXPECT_TRUE(compareWorlds(*input, *output).within(1));

    auto inverse = makeTable(kTable8x8, invertMap);
    setTable(session, *inverse, 1, 100.0);
    output = renderClean(session, *input);
    for (int y = 0; y < input->height(); ++y)
        for (int x = 0; x < input->width(); ++x) {
            const PixelValue in = input->pixel(x, y);
            const PixelValue out = output->pixel(x, y);
            ASSERT_EQ(out.alpha, 255.0f);
            ASSERT_NEAR(out.red, 255.0f - in.red, 1.0f) << x << ", " << y;
            ASSERT_NEAR(out.green, 255.0f - in.green, 1.0f) << x << ", " << y;
            ASSERT_NEAR(out.blue, 255.0f - in.blue, 1.0f) << x << ", " << y;
        }
}

// ---- Previews ------------------------------------------------------------

// A preview hands the table over made smaller like every other layer (the
// host's copy at the downsample: a 512-pixel table comes as 256 pixels at
// half size, as 170 at a third, standing for 510): it is read at the size
// it comes in, its tiles where the full-size table has them. The identity
// table still gives the input back within what the smaller table holds:
// at half size every other level of a tile (1/63, 4 steps); at a third
// the texels wholly inside a tile begin and end up to two levels in (16
// steps). A table read as if it were 512 pixels wide, or with its tiles
// an eighth of the 170 texels wide, reads across its tiles.
TEST(LookUpImage, APreviewReadsTheTableAtTheSizeItComesIn)
{
    struct Case {
        const char *what;
        TableShape shape;
        int type;
        ColourMap map;
        A_u_long divisor;
    } cases[] = {
        {"identity 8x8 at 1/2", kTable8x8, 1, identityMap, 2}, {"identity 8x8 at 1/3", kTable8x8, 1, identityMap, 3},
        {"curve 8x8 at 1/4", kTable8x8, 1, curveMap, 4},       {"curve 4x4 at 1/2", kTable4x4, 2, curveMap, 2},
    };
    EffectSession session("QX Look Up Image");
    auto ramp = rampWithAlpha();
    auto random = randomOpaque(32, 16, 7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PF_RationalScale scale{1, c.divisor};
        session.effect().setDownsample(scale, scale);
        auto table = makeTable(c.shape, c.map);
        setTable(session, *table, c.type, 100.0);
        const auto handedOver = Host::downsampledCopy(*table, scale, scale, PF_PixelFormat_ARGB32);
        for (World *input : {ramp.get(), random.get()}) {
            auto output = renderClean(session, *input);
            EXPECT_TRUE(matchesModel(*input, *output, lookUpModel(*handedOver, c.shape, 1.0, int(c.divisor))));
        }
    }

    auto identity = makeTable(kTable8x8, identityMap);
    setTable(session, *identity, 1, 100.0);
    auto input = randomOpaque(40, 30, 12);
    for (const auto &[divisor, steps] : {std::pair{2u, 4.0}, std::pair{3u, 16.0}}) {
        SCOPED_TRACE(::testing::Message() << "identity at 1/" << divisor);
        session.effect().setDownsample({1, divisor}, {1, divisor});
        EXPECT_TRUE(sameImage(*renderClean(session, *input), *input, steps));
    }
}

// ---- Transparency --------------------------------------------------------

// A table that is transparent in places: what it stores there never shows,
// and its visible texels count by their alpha. Two tables that differ
// only under alpha 0 give the same picture, the one the model gives.
TEST(LookUpImage, NothingUnderTheTablesTransparencyShows)
{
    auto holed = [](unsigned hiddenSeed) {
        auto table = makeTable(kTable8x8, curveMap);
        std::mt19937 random(hiddenSeed);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int y = 0; y < table->height(); ++y)
            for (int x = 0; x < table->width(); ++x)
                if ((x / 3 + y / 2) % 4 == 0) {
                    const float colour[3] = {hiddenSeed ? float(byte(random)) : 0.0f,
                                             hiddenSeed ? float(byte(random)) : 0.0f,
                                             hiddenSeed ? float(byte(random)) : 0.0f};
                    table->setPixel(x, y, PixelValue{0.0f, colour[0], colour[1], colour[2]});
                } else if ((x + y) % 5 == 0) {
                    PixelValue p = table->pixel(x, y);
                    p.alpha = 90.0f;
                    table->setPixel(x, y, p);
                }
        return table;
    };
    EffectSession session("QX Look Up Image");
    auto black = holed(0);
    auto hidden = holed(3);
    auto input = randomOpaque(32, 16, 9);
    setTable(session, *black, 1, 80.0);
    auto overBlack = renderClean(session, *input);
    EXPECT_TRUE(matchesModel(*input, *overBlack, lookUpModel(*black, kTable8x8, 0.8)));
    setTable(session, *hidden, 1, 80.0);
    EXPECT_TRUE(compareWorlds(*renderClean(session, *input), *overBlack).within(0));
}

// ---- No table ------------------------------------------------------------

// No layer, an empty layer, or a stored type the effect does not know: the
// input comes back whatever "Intensity" and "Look Up Type" hold.
TEST(LookUpImage, WithoutAUsableTableTheInputPassesThrough)
{
    EffectSession session("QX Look Up Image");
    auto input = rampWithAlpha();
    World empty(0, 0, PF_PixelFormat_ARGB32);
    auto inverse = makeTable(kTable8x8, invertMap);
    struct Case {
        const char *what;
        World *layer; // null: none
        int type;
        double intensity;
    } cases[] = {
        {"no layer, 8x8", nullptr, 1, 100.0}, {"no layer, 4x4", nullptr, 2, 40.0},
        {"empty layer", &empty, 1, 100.0},    {"empty layer, 4x4", &empty, 2, 60.0},
        {"type 3", inverse.get(), 3, 100.0},  {"type 0", inverse.get(), 0, 100.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.layer == nullptr)
            session.params().setLayer(kLookUpLayer, Host::LayerChoice::None);
        else
            session.params().setLayerImage(kLookUpLayer, *c.layer);
        session.params().setPopup(kLookUpType, c.type);
        session.params().setFloatSlider(kIntensity, c.intensity);
        auto output = renderClean(session, *input);
        EXPECT_TRUE(matchesModel(*input, *output, passThrough(), 0.0));
    }
}

// Renders that switch between tables, layouts and no table each give their
// own result: nothing of one render's program or table carries over.
TEST(LookUpImage, SwitchingTablesEachRenderIsItsOwn)
{
    EffectSession session("QX Look Up Image");
    auto input = rampWithAlpha();
    auto curve8 = makeTable(kTable8x8, curveMap);
    auto invert4 = makeTable(kTable4x4, invertMap);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        setTable(session, *curve8, 1, 100.0);
        EXPECT_TRUE(matchesModel(*input, *renderClean(session, *input), lookUpModel(*curve8, kTable8x8, 1.0)));
        session.params().setLayer(kLookUpLayer, Host::LayerChoice::None);
        EXPECT_TRUE(matchesModel(*input, *renderClean(session, *input), passThrough(), 0.0));
        setTable(session, *invert4, 2, 80.0);
        EXPECT_TRUE(matchesModel(*input, *renderClean(session, *input), lookUpModel(*invert4, kTable4x4, 0.8)));
    }
}

} // namespace
} // namespace Orvyn::Testing
