// Images through "QX Chroma Key": a small fixture with a one-pixel key
// line, a key block on the border and a ramp towards the key, against the
// CPU model at several settings; literal thresholds on uniform images; the
// key's alpha unused.
#include "ChromaKeyModel.hpp"
#include "EffectSession.hpp"
#include "ImageSampling.hpp"
#include "TestImages.hpp"

#include <cmath>
#include <string>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr PF_ParamIndex kKeyColor = 1;
constexpr PF_ParamIndex kSimilarity = 2;
constexpr PF_ParamIndex kSmoothness = 3;
constexpr PF_ParamIndex kSpill = 4;

void apply(EffectSession &session, const KeySettings &s)
{
    session.params().setColor(kKeyColor, s.key);
    session.params().setFloatSlider(kSimilarity, s.similarity);
    session.params().setFloatSlider(kSmoothness, s.smoothness);
    session.params().setFloatSlider(kSpill, s.spill);
}

float byte(double v)
{
    return static_cast<float>(std::lround(v * 255.0));
}

// 12 x 12: a red-blue gradient under a little green; a 3 x 3 key-green
// block in the top left corner; a key-green column at x = 7; a row that
// runs from the background towards the key; a bottom row at alpha 128.
std::unique_ptr<World> keyFixture()
{
    auto image = std::make_unique<World>(12, 12, PF_PixelFormat_ARGB32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            PixelValue p{255.0f, byte(x / 11.0), byte(0.35), byte(y / 11.0)};
            if ((x < 3 && y < 3) || x == 7)
                p = PixelValue{255.0f, 0.0f, 255.0f, 0.0f};
            else if (y == 9)
                p = PixelValue{255.0f, byte(0.3 - 0.025 * x), byte(0.4 + 0.05 * x), byte(0.3 - 0.025 * x)};
            if (y == 11)
                p.alpha = 128.0f;
            image->setPixel(x, y, p);
        }
    return image;
}

struct ImageCase {
    std::string name;
    KeySettings settings;
};

void PrintTo(const ImageCase &c, std::ostream *out)
{
    *out << c.name;
}

class ChromaKeyImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ChromaKeyImage, MatchesTheModel)
{
    const KeySettings &settings = GetParam().settings;
    EffectSession session("QX Chroma Key");
    apply(session, settings);

    auto fixture = keyFixture();
    auto output = renderClean(session, *fixture);
    const RgbaImage expected = keyImage(*fixture, settings);
    EXPECT_TRUE(matchesModel(*fixture, *output, pixelsOf(expected), 2.0));

    World ramp(16, 17, PF_PixelFormat_ARGB32);
    fillColourRamp(ramp);
    output = renderClean(session, ramp);
    const RgbaImage rampExpected = keyImage(ramp, settings);
    EXPECT_TRUE(matchesModel(ramp, *output, pixelsOf(rampExpected), 2.0));
}

// A ramp of no width is kept away from a distance of exactly the
// similarity: the GPU's float and the model's double differ there.
INSTANTIATE_TEST_SUITE_P(
    Settings, ChromaKeyImage,
    ::testing::Values(ImageCase{"Defaults", {}},
                      ImageCase{"Wide", {PF_Pixel{255, 0, 255, 0}, 200, 300, 400}},
                      ImageCase{"BlueKey", {PF_Pixel{255, 0, 0, 255}, 50, 150, 250}},
                      ImageCase{"OrangeKey", {PF_Pixel{255, 255, 128, 0}, 120, 60, 90}},
                      ImageCase{"Steps", {PF_Pixel{255, 0, 255, 0}, 10, 0, 0}},
                      ImageCase{"NoSimilarity", {PF_Pixel{255, 0, 255, 0}, 0, 50, 120}}),
    [](const auto &info) { return info.param.name; });

// Under a preview downsample the host hands over a smaller layer, and the
// neighbourhood still spans layer pixels, a render pixel over the divisor:
// the preview keys what the full render keys.
TEST(ChromaKey, ThePreviewMeasuresInLayerPixels)
{
    EffectSession session("QX Chroma Key");
    const KeySettings settings{PF_Pixel{255, 0, 255, 0}, 200, 300, 400};
    apply(session, settings);
    auto fixture = keyFixture();
    for (const A_u_long divisor : {2u, 3u}) {
        SCOPED_TRACE("1/" + std::to_string(divisor));
        session.effect().setDownsample({1, divisor}, {1, divisor});
        auto output = renderClean(session, *fixture);
        const RgbaImage expected = keyImage(*fixture, settings, 1.0 / divisor);
        EXPECT_TRUE(matchesModel(*fixture, *output, pixelsOf(expected), 2.0));
    }
}

// ---- Transparency ----------------------------------------------------------

// Two layers that differ only in what they store under alpha 0 are keyed
// alike: the neighbourhood's samples between pixels take the colour the
// visible ones give. The ramps are wide enough that the logo's soft edge
// lies on them, where every neighbour counts.
TEST(ChromaKey, NothingUnderTheLayersTransparencyCounts)
{
    EffectSession session("QX Chroma Key");
    World black(48, 40, PF_PixelFormat_ARGB32);
    fillSoftLogo(black, 0);
    World hidden(48, 40, PF_PixelFormat_ARGB32);
    fillSoftLogo(hidden, 21);
    for (const KeySettings &settings : {KeySettings{PF_Pixel{255, 0, 255, 0}, 300, 400, 100},
                                        KeySettings{PF_Pixel{255, 0, 0, 255}, 200, 500, 600}}) {
        apply(session, settings);
        auto overBlack = renderClean(session, black);
        EXPECT_TRUE(compareWorlds(*renderClean(session, hidden), *overBlack).within(0));
        EXPECT_TRUE(matchesModel(black, *overBlack, pixelsOf(keyImage(black, settings)), 2.0));
    }
}

// ---- Uniform images --------------------------------------------------------

// The neighbourhood of a uniform image is the pixel itself, so these
// settle the thresholds without the filter.
TEST(ChromaKey, ThresholdsOnUniformColours)
{
    EffectSession session("QX Chroma Key");
    const PixelValue key{255.0f, 0.0f, 255.0f, 0.0f};
    const PixelValue red{255.0f, 255.0f, 0.0f, 0.0f};
    const PixelValue near{255.0f, 51.0f, 204.0f, 51.0f};
    const StraightColour nearColour{0.2, 0.8, 0.2, 1.0};
    // The distance of `near` from green, in slider units.
    const double d = 1000.0 * chromaDistance(chromaOf(0.2, 0.8, 0.2), chromaOf(0.0, 1.0, 0.0));
    ASSERT_GT(d, 60.0);
    const double luma = 0.2126 * 0.2 + 0.7152 * 0.8 + 0.0722 * 0.2;
    // 50 past the similarity over a spill of 200: 0.25^1.5 = 1/8 of the
    // colour kept, the rest its luma.
    auto spilled = [&](double c) { return luma * 0.875 + c * 0.125; };
    const StraightColour spilledNear{spilled(0.2), spilled(0.8), spilled(0.2), 1.0};

    struct Case {
        const char *what;
        PixelValue colour;
        KeySettings settings;
        StraightColour expected;
        double steps;
    } cases[] = {
        {"the key is transparent", key, {}, {0, 0, 0, 0}, 0},
        {"a far colour is untouched", red, {}, {1, 0, 0, 1}, 0},
        // 50 past the similarity, over a smoothness of 100: alpha 0.5^1.5.
        {"half-way up the alpha ramp", near, {PF_Pixel{255, 0, 255, 0}, d - 50, 100, 200},
         {spilledNear.red, spilledNear.green, spilledNear.blue, std::pow(0.5, 1.5)}, 2},
        {"past the alpha ramp, in the spill", near, {PF_Pixel{255, 0, 255, 0}, d - 50, 40, 200}, spilledNear, 1},
        {"past both ramps", near, {PF_Pixel{255, 0, 255, 0}, d - 50, 40, 40}, nearColour, 0},
        // Ramps of no width are steps at the similarity, with no NaN.
        {"steps: the key is transparent", key, {PF_Pixel{255, 0, 255, 0}, 10, 0, 0}, {0, 0, 0, 0}, 0},
        {"steps: a colour past them is untouched", near, {PF_Pixel{255, 0, 255, 0}, 10, 0, 0}, nearColour, 0},
        {"steps: a colour within is transparent", near, {PF_Pixel{255, 0, 255, 0}, d + 5, 0, 0}, {0, 0, 0, 0}, 0},
        // No similarity either: only the key itself is within.
        {"steps at 0: the key is transparent", key, {PF_Pixel{255, 0, 255, 0}, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {"steps at 0: a colour near it is untouched", near, {PF_Pixel{255, 0, 255, 0}, 0, 0, 0}, nearColour, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        apply(session, c.settings);
        World input(6, 5, PF_PixelFormat_ARGB32);
        input.fill(c.colour);
        auto output = renderClean(session, input);
        const StraightColour expected = c.expected;
        EXPECT_TRUE(matchesModel(input, *output, [&](const StraightColour &, int, int) { return expected; },
                                 c.steps));
    }
}

// Only the key's red, green and blue count.
TEST(ChromaKey, TheKeysAlphaHasNoInfluence)
{
    EffectSession session("QX Chroma Key");
    auto fixture = keyFixture();
    KeySettings settings{PF_Pixel{255, 0, 255, 0}, 60, 120, 200};
    apply(session, settings);
    auto opaqueKey = renderClean(session, *fixture);
    settings.key.alpha = 0;
    apply(session, settings);
    auto clearKey = renderClean(session, *fixture);
    EXPECT_TRUE(compareWorlds(*opaqueKey, *clearKey).within(0));
    EXPECT_FALSE(compareWorlds(*fixture, *clearKey).within(0)) << "the key must change the image";
}

} // namespace
} // namespace Orvyn::Testing
