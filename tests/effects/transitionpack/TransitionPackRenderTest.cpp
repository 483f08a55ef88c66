// "QX Transition Pack" through the reference host: the two ends of the
// transition are the two layers, a layer moved by whole pixels lands
// exactly there in each layer mode, the colour treatment follows its
// formulas, the layers cross-fade as premultiplied colour, a layer scaled
// to nothing is not drawn, a preview is the full render made smaller, and a
// missing or unreadable end layer is transparent.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "ImageSampling.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::LayerChoice;
using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// Parameter indices.
constexpr PF_ParamIndex kTarget = 1, kLayerMode = 2, kProgress = 3, kCenter = 5, kOffsetX = 6, kOffsetY = 7,
                        kOffsetMode = 8, kScaleX = 9, kScaleY = 10, kRotation = 12, kWigglePosition = 16,
                        kWiggleRotation = 17, kWiggleFrequency = 19, kDistortion = 23, kAberration = 24,
                        kTintColor = 28, kTint = 29, kHue = 30, kSaturation = 31, kBrightness = 32, kContrast = 33;
// "Layer Mode" and "Offset Mode" choices, 1-based as the host stores them.
constexpr A_long kNormal = 1, kRepeat = 2, kStaticEnd = 2;

class TransitionPackTest : public ::testing::Test {
protected:
    EffectSession session{"QX Transition Pack"};

    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), input.format());
        EXPECT_COMMAND(session.render(input, *output), PF_Err_NONE);
        return output;
    }
};

TEST_F(TransitionPackTest, TheEndsOfTheTransitionAreTheTwoLayers)
{
    World input(24, 16, k8Bit), target(24, 16, k8Bit);
    fillTestImage(input, 3);
    fillOpaqueNoise(target, 4);
    session.params().setLayerImage(kTarget, target);

    session.params().setFloatSlider(kProgress, 0);
    EXPECT_TRUE(matchesModel(input, *render(input), [](const StraightColour &c, int, int) { return c; }));
    session.params().setFloatSlider(kProgress, 100);
    EXPECT_TRUE(compareWorlds(*render(input), target).within(0));
}

// An end layer of another size is stretched over the frame: a 2 x 2
// checker of flat colours fills each quarter (away from the seams).
TEST_F(TransitionPackTest, AnEndLayerOfAnotherSizeIsStretchedOverTheFrame)
{
    World input(40, 20, k8Bit), target(2, 2, k8Bit);
    fillOpaqueNoise(input, 5);
    const PixelValue quarter[2][2] = {{{255, 255, 0, 0}, {255, 0, 255, 0}}, {{255, 0, 0, 255}, {255, 255, 255, 0}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            target.setPixel(x, y, quarter[y][x]);
    session.params().setLayerImage(kTarget, target);
    session.params().setFloatSlider(kProgress, 100);
    const auto output = render(input);
    for (int y : {0, 3, 16, 19})
        for (int x : {0, 7, 32, 39})
            EXPECT_EQ(output->pixel(x, y), quarter[y / 10][x / 20]) << x << ", " << y;
}

// Both layers carry the offset under Ping Pong, fully at 50 %: the input
// (its own end layer) shifted right by a quarter of the width, the space
// it leaves transparent, wrapped or mirrored by the layer mode. The colour
// treatment at full strength with every slider at 0 changes nothing.
TEST_F(TransitionPackTest, AWholePixelOffsetShiftsTheLayerInEachMode)
{
    World input(32, 12, k8Bit);
    fillOpaqueNoise(input, 6);
    session.params().setFloatSlider(kProgress, 50);
    session.params().setFloatSlider(kOffsetX, 25);
    const int shift = 8;
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(::testing::Message() << "layer mode " << mode);
        session.params().setPopup(kLayerMode, mode);
        const auto output = render(input);
        for (int y = 0; y < input.height(); ++y) {
            for (int x = 0; x < input.width(); ++x) {
                const int from = x - shift;
                PixelValue want;
                if (from >= 0)
                    want = input.pixel(from, y);
                else if (mode == 2)
                    want = input.pixel(from + input.width(), y);
                else if (mode == 3)
                    want = input.pixel(-from - 1, y);
                ASSERT_LE(largestDifference(output->pixel(x, y), want), 1.0) << x << ", " << y;
            }
        }
    }
}

// A uniform opaque colour at 50 % (v = 1) against the colour treatment in
// double precision.
TEST_F(TransitionPackTest, TheColourTreatmentFollowsItsFormulas)
{
    const auto treat = [](double r, double g, double b, double tintR, double tintG, double tintB, double tint,
                          double hue, double saturation, double brightness, double contrast) {
        const double luma = 0.2125 * r + 0.7154 * g + 0.0721 * b;
        r += (tintR * luma - r) * tint;
        g += (tintG * luma - g) * tint;
        b += (tintB * luma - b) * tint;
        const double y = 0.299 * r + 0.587 * g + 0.114 * b;
        double i = 0.595716 * r - 0.274453 * g - 0.321263 * b;
        double q = 0.211456 * r - 0.522591 * g + 0.31135 * b;
        const double chroma = std::hypot(i, q);
        const double angle = std::atan2(q, i) - hue * 6.2831853;
        i = chroma * std::cos(angle);
        q = chroma * std::sin(angle);
        double out[3] = {y + 0.9563 * i + 0.6210 * q, y - 0.2721 * i - 0.6474 * q, y - 1.1070 * i + 1.7046 * q};
        for (double &c : out) {
            c = luma + (c - luma) * (saturation + 1) + brightness;
            c = std::clamp((c - 0.5) * (contrast + 1) + 0.5, 0.0, 1.0);
        }
        return PixelValue{255, float(std::lround(out[0] * 255)), float(std::lround(out[1] * 255)),
                          float(std::lround(out[2] * 255))};
    };
    World input(8, 6, k8Bit);
    input.fill(PixelValue{255, 200, 120, 40});
    session.params().setFloatSlider(kProgress, 50);
    session.params().setColor(kTintColor, PF_Pixel{255, 40, 200, 255});
    const struct {
        double tint, hue, saturation, brightness, contrast;
    } cases[] = {{0.5, 0, 0, 0, 0}, {0, 0.25, 0, 0, 0}, {0, 0, -0.6, 0, 0}, {0, 0, 0, 0.2, 0},
                 {0, 0, 0, 0, 0.5}, {0.3, 0.6, 0.4, 0.1, -0.3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tint << " " << c.hue << " " << c.saturation << " " << c.brightness
                                          << " " << c.contrast);
        session.params().setFloatSlider(kTint, c.tint * 100);
        session.params().setFloatSlider(kHue, c.hue * 100);
        session.params().setFloatSlider(kSaturation, c.saturation * 100);
        session.params().setFloatSlider(kBrightness, c.brightness * 100);
        session.params().setFloatSlider(kContrast, c.contrast * 100);
        const PixelValue want = treat(200 / 255.0, 120 / 255.0, 40 / 255.0, 40 / 255.0, 200 / 255.0, 1.0, c.tint,
                                      c.hue, c.saturation, c.brightness, c.contrast);
        const auto output = render(input);
        EXPECT_LE(largestDifference(output->pixel(3, 2), want), 2.0)
            << output->pixel(3, 2).red << " " << output->pixel(3, 2).green << " " << output->pixel(3, 2).blue;
    }
}

// No end layer, or one the host will not hand out, is transparent: never
// the blue an unbound texture reads as, never the last render's layer.
TEST_F(TransitionPackTest, AMissingOrUnreadableEndLayerIsTransparent)
{
    World input(12, 8, k8Bit), target(12, 8, k8Bit);
    fillOpaqueNoise(input, 8);
    fillOpaqueNoise(target, 9);
    session.params().setFloatSlider(kProgress, 100);

    session.params().setLayer(kTarget, LayerChoice::None);
    World transparent(12, 8, k8Bit);
    EXPECT_TRUE(compareWorlds(*render(input), transparent).within(0));

    session.params().setLayerImage(kTarget, target);
    EXPECT_TRUE(compareWorlds(*render(input), target).within(0));
    session.effect().injection().failCheckout(kTarget);
    World output(12, 8, k8Bit);
    EXPECT_COMMAND(session.render(input, output), PF_Err_NONE);
    EXPECT_TRUE(compareWorlds(output, transparent).within(0));
}

// A wiggling transition at times before the composition starts is
// defined, the same on every render, and within the wiggle's reach: the
// white square is still whole in the frame, moved by at most the
// amplitude. Steps counted wrongly before 0 throw the layer far out of the
// frame wherever the two steps around the time differ; at -37 frames both
// read the table's start, at -247 they differ.
TEST_F(TransitionPackTest, AWiggleBeforeTimeZeroIsRepeatableAndBounded)
{
    World input(40, 24, k8Bit);
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            input.setPixel(x, y, (x >= 16 && x < 24 && y >= 8 && y < 16) ? PixelValue{255, 255, 255, 255}
                                                                           : PixelValue{255, 0, 0, 0});
    session.params().setPopup(kLayerMode, kNormal);
    session.params().setFloatSlider(kProgress, 50);
    session.params().setFloatSlider(kWigglePosition, 4);
    session.params().setFloatSlider(kWiggleFrequency, 7);
    for (A_long frame : {-37, -247}) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        session.effect().setTime(Host::CommandTime{frame, 1, 24});
        const auto first = render(input);
        const auto second = render(input);
        EXPECT_TRUE(compareWorlds(*first, *second).within(0));
        // The white square moved by at most the amplitude (and a pixel of
        // filtering) in each direction, over opaque black: moving by a
        // fraction of a pixel spreads its light but keeps all of it.
        double light = 0;
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x)
                if (first->pixel(x, y).red > 0) {
                    ASSERT_TRUE(x >= 16 - 5 && x < 24 + 5 && y >= 8 - 5 && y < 16 + 5) << x << ", " << y;
                    ASSERT_EQ(first->pixel(x, y).alpha, 255.0f) << x << ", " << y;
                    light += first->pixel(x, y).red;
                }
        EXPECT_NEAR(light, 8 * 8 * 255.0, 8 * 8 * 255.0 * 0.01);
    }
}

// "Wiggle Position" is in full-size pixels, divided for a preview: a
// render that cannot read it keeps the last value read.
TEST_F(TransitionPackTest, AnUnreadWigglePositionKeepsItsPreviewValue)
{
    World input(40, 24, k8Bit);
    fillOpaqueNoise(input, 10);
    session.effect().setDownsample({1, 2}, {1, 2});
    session.params().setPopup(kLayerMode, kNormal);
    session.params().setFloatSlider(kProgress, 50);
    session.params().setFloatSlider(kWigglePosition, 16); // at rate 0 a constant offset of about -3 preview pixels
    const auto first = render(input);
    session.effect().injection().failCheckout(kWigglePosition);
    for (int again = 0; again < 3; ++again) {
        World output(input.width(), input.height(), k8Bit);
        EXPECT_COMMAND(session.render(input, output), PF_Err_NONE);
        EXPECT_TRUE(compareWorlds(output, *first).within(0)) << "render " << again;
    }
}

// The layers cross-fade as premultiplied colour: a layer fading into
// nothing keeps its colour and loses only opacity, and an opaque layer
// shows its own colour where the other is transparent, never darkened.
TEST_F(TransitionPackTest, TheLayersCrossFadeAsPremultipliedColour)
{
    constexpr int W = 48, H = 32;
    World uniform(W, H, k8Bit), logo(W, H, k8Bit), picture(W, H, k8Bit), none(W, H, k8Bit);
    uniform.fill(PixelValue{255, 20, 30, 160});
    fillSoftLogo(logo, 0);
    fillOpaqueNoise(picture, 11);
    const struct {
        const char *what;
        World *start;
        World *end; // nullptr: "Target Layer" set to none
        double progress;
    } cases[] = {
        {"a colour fading to no layer at 50 %", &uniform, nullptr, 50},
        {"a colour fading to no layer at 25 %", &uniform, nullptr, 25},
        {"a logo into an opaque picture at 50 %", &logo, &picture, 50},
        {"an opaque picture into a logo at 40 %", &picture, &logo, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.end != nullptr)
            session.params().setLayerImage(kTarget, *c.end);
        else
            session.params().setLayer(kTarget, LayerChoice::None);
        session.params().setFloatSlider(kProgress, c.progress);
        const RgbaImage start = straightImage(*c.start);
        const RgbaImage end = straightImage(c.end != nullptr ? *c.end : none);
        const double f = c.progress / 100.0;
        const auto crossFade = [&](const StraightColour &, int x, int y) {
            const Rgba &a = start.at(x, y), &b = end.at(x, y);
            const double alpha = (1 - f) * a.a + f * b.a;
            if (alpha == 0.0)
                return StraightColour{};
            const auto channel = [&](double p, double q) { return ((1 - f) * a.a * p + f * b.a * q) / alpha; };
            return StraightColour{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), alpha};
        };
        // Half-translucent results carry the rounding of the premultiplied
        // layer magnified back: a step of it is up to 1 / alpha output steps.
        EXPECT_TRUE(matchesModel(*c.start, *render(*c.start), crossFade, 3.0));
    }
}

// What lies under alpha 0 never shows, in either layer, however they are
// moved, scaled, turned, distorted and faded: two logos that differ only
// there render to the same bytes.
TEST_F(TransitionPackTest, ColourUnderTransparentPixelsNeverShows)
{
    const struct {
        const char *what;
        void (*set)(Host::ParamModel &);
    } cases[] = {
        {"moved, scaled and turned, mirrored",
         [](Host::ParamModel &p) {
             p.setFloatSlider(kProgress, 40);
             p.setFloatSlider(kOffsetX, 13);
             p.setFloatSlider(kScaleX, 30);
             p.setAngle(kRotation, 17 << 16);
         }},
        {"lens-distorted with chromatic aberration, repeated",
         [](Host::ParamModel &p) {
             p.setPopup(kLayerMode, kRepeat);
             p.setFloatSlider(kProgress, 50);
             p.setFloatSlider(kDistortion, 40);
             p.setFloatSlider(kAberration, 30);
         }},
        {"the end layer coming in under Static End, alone",
         [](Host::ParamModel &p) {
             p.setPopup(kLayerMode, kNormal);
             p.setPopup(kOffsetMode, kStaticEnd);
             p.setFloatSlider(kProgress, 35);
             p.setFloatSlider(kOffsetY, 21);
             p.setFloatSlider(kScaleY, -40);
         }},
    };
    const auto renderLogos = [&](unsigned hiddenSeed) {
        World input(48, 32, k8Bit), target(30, 20, k8Bit);
        fillSoftLogo(input, hiddenSeed);
        fillSoftLogo(target, hiddenSeed == 0 ? 0 : hiddenSeed + 1);
        session.params().setLayerImage(kTarget, target);
        return render(input);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.set(session.params());
        const auto black = renderLogos(0);
        const auto bright = renderLogos(7);
        EXPECT_TRUE(sameImage(*black, *bright));
    }
}

// "Scale X" -100 % takes the layer's width to zero at the middle of a
// Ping Pong transition: just before and after it the layer is a sliver a
// fiftieth of its width across, and at 50 % nothing is left to draw, in
// any layer mode.
TEST_F(TransitionPackTest, ALayerScaledToNothingIsNotDrawn)
{
    constexpr int W = 200, H = 8;
    World input(W, H, k8Bit);
    fillOpaqueNoise(input, 12);
    session.params().setFloatSlider(kScaleX, -100);
    for (A_long mode : {kNormal, kRepeat}) {
        SCOPED_TRACE(::testing::Message() << "layer mode " << mode);
        session.params().setPopup(kLayerMode, mode);
        session.params().setFloatSlider(kProgress, 50);
        EXPECT_TRUE(sameImage(*render(input), World(W, H, k8Bit)));
    }
    // In Normal mode the sliver covers 4 of the 200 columns about the
    // centre, 98 to 101.
    session.params().setPopup(kLayerMode, kNormal);
    for (double progress : {49.0, 51.0}) {
        SCOPED_TRACE(progress);
        session.params().setFloatSlider(kProgress, progress);
        const auto output = render(input);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(output->pixel(x, y).alpha, (x >= 98 && x < 102) ? 255.0f : 0.0f) << x << ", " << y;
    }
}

// A smooth picture with no symmetry, opaque: a preview of it differs from
// the full picture averaged over 2 x 2 blocks by little more than the
// host's pick of one pixel in each block.
std::unique_ptr<World> smoothPicture(int width, int height)
{
    return makeWorld(width, height, [=](int x, int y) {
        const double u = (x + 0.5) / width, v = (y + 0.5) / height;
        return Rgba{0.5 + 0.4 * std::sin(std::numbers::pi * (u + 0.2 * v)), 0.2 + 0.6 * v * v,
                    0.5 + 0.4 * std::cos(std::numbers::pi * 1.5 * u * v), 1.0};
    });
}

// A preview is the full render made smaller: "Center" and "Wiggle
// Position" arrive in full-size pixels at every downsample, offsets are
// fractions of the layer, and the layer's own size is the one handed over.
// Each case sets every parameter the table holds; "Center" is in the
// full-size pixels the host sends, (64, 48) its default.
TEST_F(TransitionPackTest, APreviewIsTheFullRenderMadeSmaller)
{
    constexpr int W = 128, H = 96;
    const struct {
        const char *what;
        double progress;
        int centerX, centerY;
        double offsetX, offsetY;
        A_long offsetMode;
        double scaleX, scaleY, rotation;
        double wigglePosition, wiggleFrequency, wiggleRotation;
        double distortion, aberration;
    } cases[] = {
        {"the defaults at Progress 0", 0, 64, 48, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"moved, scaled and turned about a point of the layer", 50, 40, 60, 20, -10, 1, 50, 0, 30, 0, 0, 0, 0, 0},
        {"wiggling and lens-distorted", 30, 64, 48, 0, 0, 1, 0, 0, 0, 24, 3, 10, 40, 20},
        {"the end layer coming in under Static End", 40, 90, 30, 30, 0, kStaticEnd, 0, -40, 0, 0, 0, 0, 0, 0},
    };
    const auto full = smoothPicture(W, H);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Host::ParamModel &p = session.params();
        p.setFloatSlider(kProgress, c.progress);
        p.setPoint(kCenter, c.centerX << 16, c.centerY << 16);
        p.setFloatSlider(kOffsetX, c.offsetX);
        p.setFloatSlider(kOffsetY, c.offsetY);
        p.setPopup(kOffsetMode, c.offsetMode);
        p.setFloatSlider(kScaleX, c.scaleX);
        p.setFloatSlider(kScaleY, c.scaleY);
        p.setAngle(kRotation, static_cast<PF_Fixed>(c.rotation * 65536));
        p.setFloatSlider(kWigglePosition, c.wigglePosition);
        p.setFloatSlider(kWiggleFrequency, c.wiggleFrequency);
        p.setAngle(kWiggleRotation, static_cast<PF_Fixed>(c.wiggleRotation * 65536));
        p.setFloatSlider(kDistortion, c.distortion);
        p.setFloatSlider(kAberration, c.aberration);
        session.effect().setTime(Host::CommandTime{39, 1, 30}); // 1.3 s
        const auto fullRender = render(*full);
        EXPECT_LT(previewDifference(*fullRender, *renderPreview(session, *full, 2), 2), 1.5);
    }
}

// "Center" unread so far is the middle of the layer, as its default is: a
// first render that cannot read it leaves the layer in place at Progress 0,
// here in a preview. Read once, it is kept in full-size pixels.
TEST_F(TransitionPackTest, CenterUnreadIsTheMiddleOfTheLayerAndReadIsKept)
{
    session.effect().setDownsample({1, 2}, {1, 2});
    World input(36, 20, k8Bit);
    fillOpaqueNoise(input, 13);
    session.effect().injection().failCheckout(kCenter);
    EXPECT_TRUE(sameImage(*render(input), input));

    session.effect().injection().allowCheckout(kCenter);
    session.params().setPoint(kCenter, 8 << 16, 12 << 16);
    session.params().setFloatSlider(kProgress, 50);
    session.params().setAngle(kRotation, 90 << 16);
    const auto turned = render(input);
    session.effect().injection().failCheckout(kCenter);
    EXPECT_TRUE(sameImage(*render(input), *turned));
}

} // namespace
} // namespace Orvyn::Testing
