// "QX Engrave Lines" through the reference host: plain paper at threshold
// 0, the six line layers against the formula on the CPU for uniform
// inputs, the layer's own colour, every length under a preview and when
// the host will not hand it out, and the colour under transparent pixels.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;
constexpr PF_ParamIndex kWidth = 1, kHeight = 2, kThreshold = 3, kWaveColor = 4, kUseLayerColor = 5, kCenter = 6,
                        kTransparent = 7;

// In render pixels; `lineScale` is render pixels per full-size pixel, by
// which the line spacing (6) and the thicknesses scale.
struct Engraving {
    double width = 50, height = 10, threshold = 1.0;
    double centreX = 0, centreY = 0;
    double lineScale = 1.0;
    double wave[3] = {23 / 255.0, 37 / 255.0, 50 / 255.0};
    bool transparent = false;
};

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The posterized luma of a straight colour: saturation and value cut to
// sixths, then the Rec. 709 luma of the colour they give.
double posterizedLuma(double r, double g, double b)
{
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double h = 0;
    if (mx > mn) {
        const double d = mx - mn;
        h = mx == r ? (g - b) / d : mx == g ? 2 + (b - r) / d : 4 + (r - g) / d;
        h /= 6;
        if (h < 0)
            h += 1;
    }
    const double s = mx > 0 ? (mx - mn) / mx : 0;
    const double cut = 1.0 / 6.0;
    const double sq = cut * std::floor(s / cut), vq = cut * std::floor(mx / cut);
    double rgb[3];
    const double k[3] = {1.0, 2.0 / 3.0, 1.0 / 3.0};
    for (int i = 0; i < 3; ++i) {
        double f = h + k[i];
        f -= std::floor(f);
        const double p = std::fabs(f * 6 - 3);
        rgb[i] = vq * (1 + sq * (std::clamp(p - 1, 0.0, 1.0) - 1));
    }
    return 0.2125 * rgb[0] + 0.7154 * rgb[1] + 0.0721 * rgb[2];
}

// The pixel the pass writes for a uniform opaque input colour.
PixelValue engraved(const Engraving &e, double r, double g, double b, int x, int y)
{
    static const double angles[6] = {-45, 0, 0, 90, 90, 0};
    static const double levels[6] = {0.0, 0.3, 0.5, 0.6, 0.7, 0.8};
    static const double alphas[6] = {0.9, 0.3, 0.3, 0.2, 0.0, 0.0};
    static const double thickness[6] = {0.5, 1.0, 1.8, 3.0, 4.0, 5.0};
    const double px = x + 0.5 - e.centreX, py = y + 0.5 - e.centreY;
    const double luma = posterizedLuma(r, g, b);
    const double paperAlpha = e.transparent ? 0.0 : 1.0;
    double bg[4];
    for (int i = 0; i < 3; ++i)
        bg[i] = e.wave[i] + (1 - e.wave[i]) * paperAlpha;
    bg[3] = paperAlpha;
    double o[4] = {bg[0], bg[1], bg[2], bg[3]};
    for (int l = 0; l < 6; ++l) {
        const double a = angles[l] * 0.017453292519943;
        const double qx = px * std::cos(a) - py * std::sin(a), qy = px * std::sin(a) + py * std::cos(a);
        const double lw = 0.5 * thickness[l] * e.lineScale;
        const double space = 6 * e.lineScale;
        double dist = qy - std::sin(qx / e.width) * e.height;
        dist = dist - space * std::floor(dist / space) - 2 * lw;
        const double wave = smoothstep(lw - 0.5, lw + 0.5, std::fabs(dist));
        if (luma <= 1.0 - (1.01 + (levels[l] - 1.01) * e.threshold)) {
            const double line[4] = {e.wave[0], e.wave[1], e.wave[2], 1.0};
            for (int i = 0; i < 4; ++i) {
                const double cc = line[i] + (bg[i] - line[i]) * alphas[l];
                o[i] = cc + (o[i] - cc) * wave;
            }
        }
    }
    return hostFromStraight({o[0], o[1], o[2], o[3]}, k8Bit);
}

class EngraveLinesTest : public ::testing::Test {
protected:
    EffectSession session{"QX Engrave Lines"};

    // The engraving `e` (in render pixels) as the host sends it to a render
    // at 1/den size: its lengths and centre in full-size pixels.
    void apply(const Engraving &e, int den = 1)
    {
        Host::ParamModel &params = session.params();
        params.setFloatSlider(kWidth, e.width * den);
        params.setFloatSlider(kHeight, e.height * den);
        params.setFloatSlider(kThreshold, e.threshold * 100);
        params.setPoint(kCenter, static_cast<PF_Fixed>(e.centreX * den * 65536),
                        static_cast<PF_Fixed>(e.centreY * den * 65536));
        params.setColor(kWaveColor, PF_Pixel{255, static_cast<A_u_char>(std::lround(e.wave[0] * 255)),
                                             static_cast<A_u_char>(std::lround(e.wave[1] * 255)),
                                             static_cast<A_u_char>(std::lround(e.wave[2] * 255))});
        params.setCheckbox(kTransparent, e.transparent);
    }

    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
        EXPECT_COMMAND(session.render(input, *output), PF_Err_NONE);
        return output;
    }

    // The output of a uniform opaque input against the formula. A pixel on
    // the edge of the wrap of a thick line may round the other way: at most
    // 0.5 % may differ.
    static ::testing::AssertionResult followsFormula(const World &output, const Engraving &e,
                                                     const PixelValue &colour)
    {
        int wrong = 0;
        for (int y = 0; y < output.height(); ++y)
            for (int x = 0; x < output.width(); ++x) {
                const PixelValue want =
                    engraved(e, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, x, y);
                if (largestDifference(output.pixel(x, y), want) > 2.0)
                    ++wrong;
            }
        if (wrong <= output.width() * output.height() / 200)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong << " pixels differ";
    }
};

TEST_F(EngraveLinesTest, ThresholdZeroIsPlainPaper)
{
    World input(24, 16, k8Bit);
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            input.setPixel(x, y, PixelValue{x < 12 ? 255.0f : 128.0f, 20, float(y * 15), 90});
    Engraving e;
    e.threshold = 0;
    for (bool transparent : {false, true}) {
        e.transparent = transparent;
        apply(e);
        const auto output = render(input);
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x) {
                const PixelValue got = output->pixel(x, y);
                if (transparent) {
                    ASSERT_EQ(got.alpha, 0) << x << ", " << y;
                } else {
                    ASSERT_EQ(got, (PixelValue{x < 12 ? 255.0f : 128.0f, 255, 255, 255})) << x << ", " << y;
                }
            }
    }
}

// Uniform inputs against the formula: the layer table, the angles, the
// thresholds and the order of the mixes.
TEST_F(EngraveLinesTest, TheLineLayersFollowTheFormula)
{
    const struct {
        const char *what;
        PixelValue colour;
        double threshold;
    } cases[] = {
        {"black", {255, 0, 0, 0}, 1.0},
        {"grey 0.4", {255, 102, 102, 102}, 1.0},
        {"dark blue", {255, 20, 30, 120}, 0.7},
        {"light", {255, 230, 220, 200}, 0.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        World input(48, 40, k8Bit);
        input.fill(c.colour);
        Engraving e;
        e.width = 13;
        e.height = 4;
        e.centreX = 17.25;
        e.centreY = 9.5;
        e.threshold = c.threshold;
        apply(e);
        EXPECT_TRUE(followsFormula(*render(input), e, c.colour));
    }
}

// With the layer's colour the lines take the input's colour; the wave
// colour no longer matters.
TEST_F(EngraveLinesTest, TheLayersOwnColourReplacesTheWaveColour)
{
    World input(32, 24, k8Bit);
    input.fill(PixelValue{255, 40, 10, 30});
    Engraving e;
    apply(e);
    session.params().setCheckbox(kUseLayerColor, true);
    const auto first = render(input);
    session.params().setColor(kWaveColor, PF_Pixel{255, 0, 255, 0});
    const auto second = render(input);
    EXPECT_TRUE(sameImage(*first, *second));
    // The darkest pixels are the line cores of the opaque layers: the
    // input's colour.
    PixelValue darkest{255, 255, 255, 255};
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            if (first->pixel(x, y).red < darkest.red)
                darkest = first->pixel(x, y);
    EXPECT_EQ(darkest, (PixelValue{255, 40, 10, 30}));
}

// A preview is the full frame made smaller: the wave's length and height,
// the line spacing, the thicknesses and the centre are full-size pixels, so
// at half size all of them halve. Values the host will not hand out keep
// their last ones, divided once.
TEST_F(EngraveLinesTest, APreviewHalvesEveryLength)
{
    const PixelValue black{255, 0, 0, 0};
    World input(40, 30, k8Bit);
    input.fill(black);
    Engraving e;
    e.width = 25;
    e.height = 5;
    e.centreX = 20.5;
    e.centreY = 15;
    e.lineScale = 0.5;
    session.effect().setDownsample({1, 2}, {1, 2});
    apply(e, 2);
    const auto preview = render(input);
    EXPECT_TRUE(followsFormula(*preview, e, black));

    for (const PF_ParamIndex refused : {kWidth, kHeight, kCenter})
        session.effect().injection().failCheckout(refused);
    for (int again = 0; again < 3; ++again)
        EXPECT_TRUE(sameImage(*render(input), *preview)) << "render " << again;
}

// What lies under alpha 0 never shows, and a translucent pixel keeps its
// alpha: a logo over black and the same logo over bright noise engrave
// alike, byte for byte, in the layer's own colour and on transparent paper.
TEST_F(EngraveLinesTest, ColourUnderTransparentPixelsNeverShows)
{
    World overBlack(48, 40, k8Bit);
    World overNoise(48, 40, k8Bit);
    fillSoftLogo(overBlack, 0);
    fillSoftLogo(overNoise, 6);
    Engraving e;
    e.width = 13;
    e.height = 4;
    for (const bool transparent : {false, true}) {
        e.transparent = transparent;
        apply(e);
        session.params().setCheckbox(kUseLayerColor, true);
        const auto fromBlack = render(overBlack);
        EXPECT_TRUE(sameImage(*fromBlack, *render(overNoise))) << "transparent " << transparent;
        if (transparent)
            continue;
        for (int y = 0; y < overBlack.height(); ++y)
            for (int x = 0; x < overBlack.width(); ++x)
                ASSERT_EQ(fromBlack->pixel(x, y).alpha, overBlack.pixel(x, y).alpha) << x << ", " << y;
    }
}

} // namespace
} // namespace Orvyn::Testing
