// The colour of every pixel through the three plug-ins, held against the
// CPU formulas: tables of settings over an opaque ramp with the 8-bit
// extremes, the defaults as the identity, alpha kept, and the invariants
// and undefined points of the formulas (hue 360, greys, black and white,
// gamma 0).
#include "ColourPlugins.hpp"
#include "TestImages.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

// ---- Formula tables ------------------------------------------------------

struct FormulaCase {
    std::string name;
    const ColourPlugin *plugin;
    Settings values;
};

void PrintTo(const FormulaCase &c, std::ostream *out)
{
    *out << c.plugin->name << " at";
    for (double v : c.values)
        *out << ' ' << v;
}

std::vector<FormulaCase> formulaCases()
{
    return {
        {"Gamma045", &gammaPlugin(), {0.45}},
        {"Gamma22", &gammaPlugin(), {2.2}},
        {"Gamma4", &gammaPlugin(), {4.0}},
        {"Gamma0", &gammaPlugin(), {0.0}}, // every channel 1, 0 included
        {"Contrast2Brightness-20", &contrastPlugin(), {2.0, -20.0}},
        {"Contrast05Brightness30", &contrastPlugin(), {0.5, 30.0}},
        {"Contrast10", &contrastPlugin(), {10.0, 0.0}},
        {"Contrast0Brightness25", &contrastPlugin(), {0.0, 25.0}}, // flat grey 0.75
        {"Brightness100", &contrastPlugin(), {1.0, 100.0}},        // white
        {"Brightness-100", &contrastPlugin(), {1.0, -100.0}},      // black
        {"Hue90Saturation15", &hueSaturationPlugin(), {90.0, 1.5}},
        {"Hue200Saturation0", &hueSaturationPlugin(), {200.0, 0.0}},
        {"Hue359Saturation2", &hueSaturationPlugin(), {359.0, 2.0}},
        {"Hue45", &hueSaturationPlugin(), {45.0, 1.0}},
    };
}

class ColourFormula : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(ColourFormula, MatchesTheFormulaOverTheRamp)
{
    const FormulaCase &c = GetParam();
    EffectSession session(c.plugin->name);
    applySettings(session, *c.plugin, c.values);
    auto input = colourRampWorld();
    auto output = renderClean(session, *input);
    EXPECT_TRUE(matchesModel(*input, *output, c.plugin->pixelModel(c.values), c.plugin->steps));
}

INSTANTIATE_TEST_SUITE_P(Settings, ColourFormula, ::testing::ValuesIn(formulaCases()),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', 'm');
                             return name;
                         });

// ---- Per plug-in ---------------------------------------------------------

class ColourPluginTest : public ::testing::TestWithParam<const ColourPlugin *> {
protected:
    const ColourPlugin &plugin() const { return *GetParam(); }
};

// Opaque pixels come back exactly. At alpha 128 they come back within one
// step of the premultiplied 8-bit layer (two output steps), and as the
// formula at its defaults gives them: for hue and saturation that is not
// quite the identity, since the YIQ rows and their inverse rows agree to
// four places only, and the layer's rounding can tip a channel over.
TEST_P(ColourPluginTest, DefaultsAreTheIdentity)
{
    EffectSession session(plugin().name);
    auto identity = [](const StraightColour &in, int, int) { return in; };

    auto opaque = colourRampWorld();
    auto output = renderClean(session, *opaque);
    EXPECT_TRUE(matchesModel(*opaque, *output, identity, 0.0));
    EXPECT_TRUE(compareWorlds(*opaque, *output).within(0));

    auto half = colourRampWorld();
    for (int y = 0; y < half->height(); ++y)
        for (int x = 0; x < half->width(); ++x) {
            PixelValue p = half->pixel(x, y);
            p.alpha = (x + y) % 2 == 0 ? 128.0f : 127.0f;
            half->setPixel(x, y, p);
        }
    output = renderClean(session, *half);
    EXPECT_TRUE(matchesModel(*half, *output, identity, 2.0));
    EXPECT_TRUE(matchesModel(*half, *output, plugin().pixelModel(plugin().defaults), 1.0));
}

// Every setting leaves alpha as it was; a transparent pixel, whatever its
// colour, comes out transparent black.
TEST_P(ColourPluginTest, AlphaIsPreserved)
{
    EffectSession session(plugin().name);
    World input(40, 24, PF_PixelFormat_ARGB32);
    fillTestImage(input, 7);
    for (const Settings &values : {plugin().first, plugin().second}) {
        applySettings(session, plugin(), values);
        auto output = renderClean(session, input);
        int transparent = 0;
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x) {
                const PixelValue in = input.pixel(x, y);
                const PixelValue out = output->pixel(x, y);
                ASSERT_EQ(out.alpha, in.alpha) << "pixel " << x << ", " << y;
                if (in.alpha == 0.0f) {
                    ++transparent;
                    ASSERT_EQ(out, PixelValue{}) << "pixel " << x << ", " << y;
                }
            }
        EXPECT_GT(transparent, 0) << "the image must hold transparent pixels";
    }
}

// Rendering the same frame twice gives the same bytes: nothing in the pass
// depends on what an earlier render left.
TEST_P(ColourPluginTest, RendersAreRepeatable)
{
    EffectSession session(plugin().name);
    applySettings(session, plugin(), plugin().first);
    World input(33, 17, PF_PixelFormat_ARGB32);
    fillTestImage(input, 3);
    auto once = renderClean(session, input);
    applySettings(session, plugin(), plugin().second);
    renderClean(session, input);
    applySettings(session, plugin(), plugin().first);
    auto again = renderClean(session, input);
    EXPECT_TRUE(compareWorlds(*once, *again).within(0));
}

INSTANTIATE_TEST_SUITE_P(Plugins, ColourPluginTest, ::testing::ValuesIn(colourPlugins()),
                         [](const auto &info) { return testName(*info.param); });

// ---- Invariants and undefined points ------------------------------------

TEST(HueAndSaturation, Hue360IsHue0)
{
    EffectSession session(hueSaturationPlugin().name);
    World input(40, 24, PF_PixelFormat_ARGB32);
    fillTestImage(input, 11);
    applySettings(session, hueSaturationPlugin(), {0.0, 1.5});
    auto atZero = renderClean(session, input);
    applySettings(session, hueSaturationPlugin(), {360.0, 1.5});
    auto atFull = renderClean(session, input);
    EXPECT_TRUE(compareWorlds(*atZero, *atFull).within(0));
}

// A grey has (nearly) no chroma: turning its hue leaves it where it is, and
// so does saturation, which mixes about the same grey.
TEST(HueAndSaturation, GreyStaysGreyAtAnyHue)
{
    EffectSession session(hueSaturationPlugin().name);
    World greys(256, 1, PF_PixelFormat_ARGB32);
    for (int x = 0; x < 256; ++x)
        greys.setPixel(x, 0, PixelValue{255.0f, float(x), float(x), float(x)});
    for (double hue : {0.0, 30.0, 90.0, 180.0, 270.0, 359.0, 360.0}) {
        for (double saturation : {0.0, 1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "hue " << hue << ", saturation " << saturation);
            applySettings(session, hueSaturationPlugin(), {hue, saturation});
            auto output = renderClean(session, greys);
            for (int x = 0; x < 256; ++x) {
                const PixelValue out = output->pixel(x, 0);
                ASSERT_EQ(out.alpha, 255.0f);
                for (float channel : {out.red, out.green, out.blue})
                    ASSERT_LE(std::fabs(channel - float(x)), 1.0f) << "grey " << x;
            }
        }
    }
}

// Black has I = Q = 0, where the angle is undefined; it must stay black,
// and white white, under every turn, and stay so from render to render.
TEST(HueAndSaturation, BlackAndWhiteStayDefinedUnderEveryHue)
{
    EffectSession session(hueSaturationPlugin().name);
    World input(4, 1, PF_PixelFormat_ARGB32);
    input.setPixel(0, 0, PixelValue{255, 0, 0, 0});
    input.setPixel(1, 0, PixelValue{255, 255, 255, 255});
    input.setPixel(2, 0, PixelValue{128, 0, 0, 0});
    input.setPixel(3, 0, PixelValue{128, 255, 255, 255});
    for (double hue : {0.0, 90.0, 180.0, 359.0}) {
        for (double saturation : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "hue " << hue << ", saturation " << saturation);
            applySettings(session, hueSaturationPlugin(), {hue, saturation});
            auto first = renderClean(session, input);
            auto second = renderClean(session, input);
            EXPECT_TRUE(compareWorlds(*first, *second).within(0));
            EXPECT_EQ(first->pixel(0, 0), (PixelValue{255, 0, 0, 0}));
            EXPECT_EQ(first->pixel(2, 0), (PixelValue{128, 0, 0, 0}));
            for (int x : {1, 3}) {
                const PixelValue white = first->pixel(x, 0);
                EXPECT_EQ(white.alpha, input.pixel(x, 0).alpha);
                for (float channel : {white.red, white.green, white.blue})
                    EXPECT_GE(channel, 254.0f) << "pixel " << x;
            }
        }
    }
}

// A low gamma lifts the smallest value a long way (1e-5 to the power 0.1
// is 0.3), so a pass that read its pixel with anything of a neighbour mixed
// in would turn black next to white or to a saturated colour visibly grey.
// Every channel that is 0 on the way in must be exactly 0 on the way out,
// at every pixel of images wide and tall enough for texture coordinates to
// lose precision.
TEST(Gamma, BlackStaysExactlyBlackBesideBrightNeighbours)
{
    World checker(257, 67, PF_PixelFormat_ARGB32);
    for (int y = 0; y < checker.height(); ++y)
        for (int x = 0; x < checker.width(); ++x) {
            const float v = (x + y) % 2 == 0 ? 255.0f : 0.0f;
            checker.setPixel(x, y, PixelValue{255.0f, v, v, v});
        }
    // Columns of black between the primaries and their mixtures: each
    // colour has 0 in some channel, which must stay 0 too.
    const PixelValue saturated[] = {{255, 255, 0, 0},   {255, 0, 255, 0},   {255, 0, 0, 255},
                                    {255, 255, 255, 0}, {255, 0, 255, 255}, {255, 255, 0, 255}};
    World bars(301, 45, PF_PixelFormat_ARGB32);
    for (int y = 0; y < bars.height(); ++y)
        for (int x = 0; x < bars.width(); ++x)
            bars.setPixel(x, y, x % 2 == 0 ? PixelValue{255, 0, 0, 0} : saturated[(x / 2 + y) % 6]);

    EffectSession session(gammaPlugin().name);
    for (const double gamma : {0.1, 0.45}) {
        applySettings(session, gammaPlugin(), {gamma});
        for (World *input : {&checker, &bars}) {
            auto output = renderClean(session, *input);
            int zeros = 0;
            for (int y = 0; y < input->height(); ++y)
                for (int x = 0; x < input->width(); ++x) {
                    const PixelValue in = input->pixel(x, y);
                    const PixelValue out = output->pixel(x, y);
                    const float channels[][2] = {{in.red, out.red}, {in.green, out.green}, {in.blue, out.blue}};
                    for (const auto &[before, after] : channels) {
                        if (before != 0.0f)
                            continue;
                        ++zeros;
                        ASSERT_EQ(after, 0.0f) << "gamma " << gamma << ", " << input->width() << " x "
                                               << input->height() << ", pixel " << x << ", " << y;
                    }
                }
            EXPECT_GT(zeros, input->width() * input->height());
        }
    }
}

// 0 to the power 0 is 1: at "Gamma Value" 0 every channel of a visible
// pixel is full, 0 included, and transparent pixels stay transparent.
TEST(Gamma, GammaZeroGivesFullChannelsEverywhere)
{
    EffectSession session(gammaPlugin().name);
    applySettings(session, gammaPlugin(), {0.0});
    const float levels[] = {0, 1, 255};
    World input(27, 2, PF_PixelFormat_ARGB32);
    for (int i = 0; i < 27; ++i) {
        const PixelValue colour{255, levels[i % 3], levels[i / 3 % 3], levels[i / 9]};
        input.setPixel(i, 0, colour);
        input.setPixel(i, 1, PixelValue{0, colour.red, colour.green, colour.blue});
    }
    auto first = renderClean(session, input);
    auto second = renderClean(session, input);
    EXPECT_TRUE(compareWorlds(*first, *second).within(0));
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(first->pixel(i, 0), (PixelValue{255, 255, 255, 255})) << "pixel " << i;
        EXPECT_EQ(first->pixel(i, 1), PixelValue{}) << "pixel " << i;
    }
}

} // namespace
} // namespace Orvyn::Testing
