// "QX Half Tone" through the reference host: dot radii and coverage against
// the formula on the CPU for uniform inputs, the cases that make no dots,
// the transparent background, previews (the default centre at 1/3 too),
// saved values beyond the menu, the colour under transparent pixels, and
// parameters the host will not hand out.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;
constexpr PF_ParamIndex kSize = 1, kRotation = 2, kCenter = 3, kForeground = 4, kBackground = 5,
                        kTransparent = 6, kAffectType = 7, kAffectRange = 8, kInvert = 9;

struct Screen {
    double size = 25;          // render pixels
    double originX = 0, originY = 0;
    int affectType = 0;        // 0 luminosity, 1-3 red, green, blue
    double range = 1.0;
    bool invert = false;
};

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How much of pixel (x, y) is background, 0..1, for a uniform straight
// colour `c` (alpha a) and an unturned grid.
double backgroundShare(const Screen &s, double r, double g, double b, double a, int x, int y)
{
    const double affects[4] = {(0.2125 * r + 0.7154 * g + 0.0721 * b) * a, r * a, g * a, b * a};
    const double aV = affects[s.affectType];
    double weight = s.invert ? aV : 1 - aV;
    const double cut = 1 - s.range;
    weight = (weight >= cut && weight != 1.0) ? weight : 0.0;
    const double radius = weight * s.range * s.size * 0.6;
    const double px = x + 0.5 - s.originX, py = y + 0.5 - s.originY;
    const double cornerX = px - (px - s.size * std::floor(px / s.size));
    const double cornerY = py - (py - s.size * std::floor(py / s.size));
    double share = 1.0;
    const double offsets[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto &o : offsets) {
        const double cx = cornerX + s.size * 0.5 + o[0] * s.size, cy = cornerY + s.size * 0.5 + o[1] * s.size;
        const double d = std::hypot(cx - px, cy - py);
        share = std::min(share, radius < 0.5 ? 1.0 : smoothstep(radius - 0.5, radius + 0.5, d));
    }
    return share;
}

class HalfToneTest : public ::testing::Test {
protected:
    EffectSession session{"QX Half Tone"};

    // The screen `s` (in render pixels) with "Shape Size" `fullSize`; the
    // centre is sent in full-size pixels, `den` times the render's.
    void apply(const Screen &s, int fullSize, int den = 1)
    {
        Host::ParamModel &params = session.params();
        params.setSlider(kSize, fullSize);
        params.setPoint(kCenter, static_cast<PF_Fixed>(s.originX * den * 65536),
                        static_cast<PF_Fixed>(s.originY * den * 65536));
        params.setPopup(kAffectType, s.affectType + 1);
        params.setFloatSlider(kAffectRange, s.range * 100);
        params.setCheckbox(kInvert, s.invert);
    }

    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
        EXPECT_COMMAND(session.render(input, *output), PF_Err_NONE);
        return output;
    }

    // Black dots on white: each pixel's grey is its background share.
    static ::testing::AssertionResult matchesScreen(const World &output, const Screen &s, const PixelValue &in)
    {
        int wrong = 0;
        std::string first;
        for (int y = 0; y < output.height(); ++y)
            for (int x = 0; x < output.width(); ++x) {
                const double share = backgroundShare(s, in.red / 255.0, in.green / 255.0, in.blue / 255.0,
                                                     in.alpha / 255.0, x, y);
                const float v = static_cast<float>(std::lround(share * 255));
                const PixelValue want{255, v, v, v};
                if (largestDifference(output.pixel(x, y), want) > 1.0 && wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): got grey " +
                            std::to_string(output.pixel(x, y).red) + ", want " + std::to_string(v);
            }
        if (wrong == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong << " pixels wrong, first " << first;
    }
};

TEST_F(HalfToneTest, DotsFollowTheAffectOfUniformInputs)
{
    const struct {
        const char *what;
        PixelValue colour;
        Screen screen;
    } cases[] = {
        {"dark grey, luminosity", {255, 60, 60, 60}, {9, 20, 12, 0, 1.0, false}},
        {"light grey, inverted", {255, 200, 200, 200}, {11, 17, 9, 0, 1.0, true}},
        {"a red channel", {255, 90, 250, 10}, {9, 4, 5, 1, 1.0, false}},
        {"half the range", {255, 40, 40, 40}, {13, 26, 13, 0, 0.5, false}},
        {"half alpha", {128, 255, 255, 255}, {9, 20, 12, 0, 1.0, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        World input(48, 30, k8Bit);
        input.fill(c.colour);
        apply(c.screen, static_cast<int>(c.screen.size));
        EXPECT_TRUE(matchesScreen(*render(input), c.screen, c.colour));
    }
}

// A transparent area and pure opaque black both weigh exactly 1 without
// inversion: no dots at all, only background.
TEST_F(HalfToneTest, TransparentAndPureBlackMakeNoDots)
{
    World input(30, 20, k8Bit);
    for (const PixelValue colour : {PixelValue{0, 0, 0, 0}, PixelValue{255, 0, 0, 0}}) {
        input.fill(colour);
        const auto output = render(input);
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x)
                ASSERT_EQ(output->pixel(x, y), (PixelValue{255, 255, 255, 255})) << x << ", " << y;
    }
}

// On a transparent background the dots are the foreground colour and the
// rest is transparent: alpha is the dot coverage.
TEST_F(HalfToneTest, ATransparentBackgroundLeavesTheDotsAlone)
{
    World input(40, 24, k8Bit);
    input.fill(PixelValue{255, 50, 50, 50});
    const Screen s{9, 20, 12, 0, 1.0, false};
    apply(s, 9);
    session.params().setCheckbox(kTransparent, true);
    session.params().setColor(kForeground, PF_Pixel{255, 200, 30, 90});
    const auto output = render(input);
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            const double dot = 1 - backgroundShare(s, 50 / 255.0, 50 / 255.0, 50 / 255.0, 1, x, y);
            const PixelValue got = output->pixel(x, y);
            ASSERT_NEAR(got.alpha, dot * 255, 1.0) << x << ", " << y;
            if (got.alpha >= 128) {
                ASSERT_NEAR(got.red, 200, 1.0);
                ASSERT_NEAR(got.green, 30, 1.0);
                ASSERT_NEAR(got.blue, 90, 1.0);
            }
        }
}

// A quarter turn maps the grid of dot centres about the centre onto
// itself.
TEST_F(HalfToneTest, AQuarterTurnGivesTheSameScreen)
{
    World input(40, 30, k8Bit);
    input.fill(PixelValue{255, 90, 90, 90});
    apply({9, 20, 15, 0, 1.0, false}, 9);
    const auto unturned = render(input);
    session.params().setAngle(kRotation, 90 << 16);
    EXPECT_TRUE(sameImage(*render(input), *unturned, 1.0));
}

// A preview is the full frame made smaller: at half size "Shape Size" 25
// makes 12.5-pixel cells, and the centre, sent in full-size pixels like
// every point, is halved after it is taken in whole pixels (41 gives 20.5).
TEST_F(HalfToneTest, APreviewHalvesTheCellsAndTheCentre)
{
    World input(40, 26, k8Bit);
    input.fill(PixelValue{255, 70, 70, 70});
    session.effect().setDownsample({1, 2}, {1, 2});
    const Screen s{12.5, 20.5, 13, 0, 1.0, false};
    apply(s, 25, 2);
    EXPECT_TRUE(matchesScreen(*render(input), s, PixelValue{255, 70, 70, 70}));
}

// The defaults' grid is centred on the layer's middle in a preview as in
// the full render, at 1/3 as at 1/2, though the smaller input drops the
// remainder of the division: 100 x 62 at 1/3 is 33 x 20, which alone would
// stand for 99 x 60 and put the centre a full-size pixel off (49 and 30 in
// whole pixels, for the full render's 50 and 31).
TEST_F(HalfToneTest, APreviewCentresTheDefaultGridAsTheFullRenderDoes)
{
    const PixelValue grey{255, 128, 128, 128};
    World input(100, 62, k8Bit);
    input.fill(grey);
    const Screen full{25, 50, 31, 0, 1.0, false};
    EXPECT_TRUE(matchesScreen(*render(input), full, grey));
    for (const int divisor : {2, 3}) {
        SCOPED_TRACE(::testing::Message() << "1/" << divisor);
        const Screen smaller{25.0 / divisor, 50.0 / divisor, 31.0 / divisor, 0, 1.0, false};
        EXPECT_TRUE(matchesScreen(*renderPreview(session, input, divisor), smaller, grey));
    }
}

// Saved "Affect Type" values beyond the menu, which the host does not hold
// to it, read as the menu's ends: luminosity below it, blue above it, out to
// the extremes a pop-up holds. The input's channels differ, so each choice
// draws other dots.
TEST_F(HalfToneTest, AffectTypesBeyondTheMenuReadAsItsEnds)
{
    const PixelValue colour{255, 40, 200, 120};
    World input(40, 30, k8Bit);
    input.fill(colour);
    constexpr A_long kSmallest = std::numeric_limits<A_long>::min();
    constexpr A_long kLargest = std::numeric_limits<A_long>::max();
    for (const auto &[value, nearest] : {std::pair<A_long, int>{0, 0}, {-4, 0}, {kSmallest, 0}, {5, 3}, {40, 3},
                                         {kLargest, 3}}) {
        SCOPED_TRACE(value);
        const Screen s{9, 20, 15, nearest, 1.0, false};
        apply(s, 9);
        session.params().setPopup(kAffectType, value);
        EXPECT_TRUE(matchesScreen(*render(input), s, colour));
    }
}

// What lies under alpha 0 never shows: a logo over black and the same logo
// over bright noise give the same bytes, on a turned grid whose cell
// centres fall between pixels, over the background or over transparency.
TEST_F(HalfToneTest, ColourUnderTransparentPixelsNeverShows)
{
    World overBlack(48, 40, k8Bit);
    World overNoise(48, 40, k8Bit);
    fillSoftLogo(overBlack, 0);
    fillSoftLogo(overNoise, 4);
    apply({7, 23, 19, 0, 1.0, false}, 7);
    session.params().setAngle(kRotation, 33 << 16);
    for (const bool transparent : {false, true}) {
        session.params().setCheckbox(kTransparent, transparent);
        EXPECT_TRUE(sameImage(*render(overBlack), *render(overNoise))) << "transparent " << transparent;
    }
}

// Parameters the host will not hand out keep what they were (their
// defaults on the first render): never a cell of size 0 or an affect
// outside the four.
TEST_F(HalfToneTest, ParametersTheHostWillNotHandOutKeepTheirValues)
{
    World input(50, 50, k8Bit);
    input.fill(PixelValue{255, 60, 60, 60});
    for (PF_ParamIndex index = 1; index <= 9; ++index)
        session.effect().injection().failCheckout(index);
    World first(50, 50, k8Bit);
    EXPECT_COMMAND(session.render(input, first), PF_Err_BAD_CALLBACK_PARAM);
    // The defaults, with the centre at the layer's corner until it is read.
    EXPECT_TRUE(matchesScreen(first, Screen{25, 0, 0, 0, 1.0, false}, PixelValue{255, 60, 60, 60}));

    session.effect().injection().clear();
    const Screen s{9, 20, 12, 2, 1.0, true};
    apply(s, 9);
    render(input);
    for (PF_ParamIndex refused : {kSize, kAffectType}) {
        session.effect().injection().failCheckout(refused);
        World output(50, 50, k8Bit);
        EXPECT_COMMAND(session.render(input, output), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_TRUE(matchesScreen(output, s, PixelValue{255, 60, 60, 60})) << "refused " << refused;
        session.effect().injection().clear();
    }

    // In a preview, the values kept from a full-size render are divided
    // once, like those the host hands out.
    session.effect().setDownsample({1, 2}, {1, 2});
    session.effect().injection().failCheckout(kSize);
    World preview(25, 25, k8Bit);
    preview.fill(PixelValue{255, 60, 60, 60});
    World output(25, 25, k8Bit);
    EXPECT_COMMAND(session.render(preview, output), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(matchesScreen(output, Screen{4.5, 10, 6, 2, 1.0, true}, PixelValue{255, 60, 60, 60}));
}

} // namespace
} // namespace Orvyn::Testing
