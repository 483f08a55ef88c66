// QX Glow through the reference host: whole images against CPU models where
// one is practical (a uniform colour in every mode, layers small enough for
// one level, the cases where nothing glows), invariants elsewhere (symmetry
// and falloff around one bright pixel, the glow growing with "Intensity"),
// and the renderer's state across renders (modes switched back, many
// sizes, another host thread, parameters the host will not hand out).
#include "GlowModel.hpp"

#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;
const PixelValue kOpaqueBlack{255, 0, 0, 0};

// Every pixel as the framework returns a pass that writes the input as it is.
const PixelModel kUnchanged = [](const StraightColour &in, int, int) { return in; };

class GlowTest : public ::testing::Test {
protected:
    // Slider values in percent, the mode as the host counts it.
    void set(double threshold, double size, double intensity, Mode mode)
    {
        session_.params().setFloatSlider(threshold_, threshold);
        session_.params().setFloatSlider(size_, size);
        session_.params().setFloatSlider(intensity_, intensity);
        session_.params().setPopup(mode_, static_cast<A_long>(mode));
    }

    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
        EXPECT_COMMAND(session_.render(input, *output), PF_Err_NONE);
        EXPECT_TRUE(output->integrityProblems().empty());
        return output;
    }

    EffectSession session_{"QX Glow"};
    PF_ParamIndex threshold_ = session_.indexOf("Threshold");
    PF_ParamIndex size_ = session_.indexOf("Size");
    PF_ParamIndex intensity_ = session_.indexOf("Intensity");
    PF_ParamIndex mode_ = session_.indexOf("Blend Mode");
};

// ---- Declarations -----------------------------------------------------------

TEST_F(GlowTest, DeclaresItsParametersAsSavedProjectsKnowThem)
{
    const Host::ParamModel &params = session_.params();
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(session_.effect().lastOutData().num_params, 5);

    struct Slider {
        const char *name;
        double max, defaultValue;
    };
    const Slider sliders[] = {{"Threshold", 100, 80}, {"Size", 100, 50}, {"Intensity", 300, 50}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(sliders[i].name);
        const Host::ParamEntry &entry = params.at(i + 1);
        EXPECT_EQ(entry.name(), sliders[i].name);
        EXPECT_EQ(entry.type(), PF_Param_FLOAT_SLIDER);
        EXPECT_EQ(entry.id(), i + 1);
        const PF_ParamDef &def = entry.declared();
        EXPECT_EQ(def.flags, PF_ParamFlag_NONE);
        EXPECT_EQ(def.ui_flags, PF_PUI_NONE);
        const PF_FloatSliderDef &s = def.u.fs_d;
        EXPECT_EQ(s.valid_min, 0);
        EXPECT_EQ(s.slider_min, 0);
        EXPECT_EQ(s.valid_max, sliders[i].max);
        EXPECT_EQ(s.slider_max, sliders[i].max);
        EXPECT_EQ(s.default_value, sliders[i].defaultValue);
        EXPECT_EQ(s.precision, 1);
        EXPECT_EQ(s.display_flags, PF_ValueDisplayFlag_PERCENT);
        EXPECT_FLOAT_EQ(s.curve_tolerance, 0.05f);
    }

    const Host::ParamEntry &mode = params.at(4);
    EXPECT_EQ(mode.name(), "Blend Mode");
    EXPECT_EQ(mode.type(), PF_Param_POPUP);
    EXPECT_EQ(mode.id(), 4);
    EXPECT_EQ(mode.declared().u.pd.num_choices, 5);
    EXPECT_EQ(mode.declared().u.pd.default_value, 2);
    EXPECT_EQ(mode.popupItems(), (std::vector<std::string>{"Multiply", "Add", "Lighten", "Screen", "Overlay"}));

    const Host::CommandRecord about = session_.effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Glow v1.1\rQX Glow");
}

// ---- Against models ---------------------------------------------------------

// A uniform colour whose luma passes the threshold: every level holds the
// premultiplied colour, so the glow is sum(w) x colour x alpha with alpha
// sum(w) x alpha, and the output follows from the blend alone. 64 x 64 has
// five levels; "Size" 10 % and "Intensity" 20 % make the weights 0.02,
// 0.032, 0.06, 0.104 and 0.164. The half-transparent colour would come out
// twice as bright were the blend written straight into the premultiplied
// layer.
TEST_F(GlowTest, AUniformColourFollowsTheClosedFormInEveryMode)
{
    const std::vector<double> weights = levelWeightsModel(5, 0.1, 0.2);
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    ASSERT_NEAR(total, 0.38, 1e-12);

    const PixelValue colours[] = {{255, 200, 120, 60}, {128, 230, 150, 90}};
    World input(64, 64, k8Bit);
    for (const PixelValue &colour : colours) {
        input.fill(colour);
        const StraightColour c = straightFromHost(colour, k8Bit);
        const Rgba glow{unorm8(total * c.red * c.alpha), unorm8(total * c.green * c.alpha),
                        unorm8(total * c.blue * c.alpha), unorm8(total * c.alpha)};
        for (const Mode mode : {Mode::Multiply, Mode::Add, Mode::Lighten, Mode::Screen, Mode::Overlay}) {
            set(80, 10, 20, mode);
            const auto output = render(input);
            const StraightColour want = glowOver(c, glow, mode);
            EXPECT_TRUE(matchesModel(input, *output, [&](const StraightColour &, int, int) { return want; }, 2))
                << modeName(mode) << ", alpha " << colour.alpha;
        }
    }
}

// Layers of 3 or 4 pixels on the longer side have one level, which the CPU
// blurs exactly as the GPU's merged taps do at full size. Every pixel
// passes the threshold: the mask applies to each merged (linearly
// filtered) sample, so a pixel below it next to one above would lend the
// sample its share, which a tap-by-tap model does not have.
TEST_F(GlowTest, LayersWithOneLevelMatchTheModel)
{
    struct Tiny {
        int width, height;
        Mode mode;
    };
    const Tiny sizes[] = {{3, 3, Mode::Add}, {4, 4, Mode::Screen}, {3, 1, Mode::Overlay}, {2, 4, Mode::Multiply},
                          {4, 3, Mode::Lighten}};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> bright(120, 255);
    std::uniform_int_distribution<int> alpha(128, 255);
    for (const Tiny &t : sizes) {
        World input(t.width, t.height, k8Bit);
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                input.setPixel(x, y, PixelValue{float(alpha(random)), float(bright(random)), float(bright(random)),
                                                float(bright(random))});
        set(80, 60, 120, t.mode);
        const auto output = render(input);
        const RgbaImage glow = oneLevelGlow(input, 0.8, 0.6, 1.2);
        EXPECT_TRUE(matchesModel(input, *output, glowModel(glow, t.mode), 3))
            << t.width << " x " << t.height << ", " << modeName(t.mode);
    }
}

// Where nothing glows the input comes back as it went in: exactly as the
// framework returns it from a pass that writes it unchanged (the
// pass-through plug-in), semi-transparent and transparent pixels included,
// and within the model of that round trip.
TEST_F(GlowTest, NothingGlowsAndTheInputComesBackUnchanged)
{
    EffectSession passThrough("QX Pass Through", QX_TEST_PLUGIN_DIR);
    const auto unchanged = [&](World &input) {
        auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
        EXPECT_COMMAND(passThrough.render(input, *output), PF_Err_NONE);
        return output;
    };

    World varied(37, 29, k8Bit);
    fillTestImage(varied, 3);

    World white(33, 21, k8Bit);
    white.fill(PixelValue{255, 255, 255, 255});
    white.setPixel(4, 5, PixelValue{128, 255, 255, 255});
    white.setPixel(6, 5, PixelValue{90, 200, 100, 250});

    World dark(40, 40, k8Bit); // every luma below 0.2, the default threshold's cut
    std::mt19937 random(11);
    std::uniform_int_distribution<int> channel(0, 45);
    for (int y = 0; y < dark.height(); ++y)
        for (int x = 0; x < dark.width(); ++x)
            dark.setPixel(x, y, PixelValue{255, float(channel(random)), float(channel(random)), float(channel(random))});
    dark.setPixel(10, 10, PixelValue{128, 40, 40, 40});
    dark.setPixel(11, 10, PixelValue{60, 30, 45, 20});

    struct Case {
        const char *what;
        World *input;
        double threshold, size, intensity;
    };
    const Case cases[] = {
        {"intensity 0", &varied, 100, 50, 0},
        {"threshold 0 %: no 8-bit luma passes", &white, 0, 50, 300},
        {"below the threshold", &dark, 80, 50, 300},
    };
    for (const Case &c : cases) {
        for (const Mode mode : {Mode::Add, Mode::Multiply}) {
            set(c.threshold, c.size, c.intensity, mode);
            const auto output = render(*c.input);
            EXPECT_TRUE(sameImage(*output, *unchanged(*c.input))) << c.what << ", " << modeName(mode);
            EXPECT_TRUE(matchesModel(*c.input, *output, kUnchanged, 1)) << c.what << ", " << modeName(mode);
        }
    }
}

// Layers of at most 2 x 2 pixels have no level at all.
TEST_F(GlowTest, LayersOfOneOrTwoPixelsComeBackUnchanged)
{
    EffectSession passThrough("QX Pass Through", QX_TEST_PLUGIN_DIR);
    struct Size {
        int width, height;
    };
    for (const Size s : {Size{1, 1}, Size{2, 1}, Size{1, 2}, Size{2, 2}}) {
        World input(s.width, s.height, k8Bit);
        input.fill(PixelValue{255, 255, 240, 250});
        input.setPixel(0, 0, PixelValue{128, 250, 250, 250});
        set(100, 50, 300, Mode::Add);
        const auto output = render(input);
        World unchanged(s.width, s.height, k8Bit);
        EXPECT_COMMAND(passThrough.render(input, unchanged), PF_Err_NONE);
        EXPECT_TRUE(sameImage(*output, unchanged)) << s.width << " x " << s.height;
        EXPECT_TRUE(matchesModel(input, *output, kUnchanged, 1)) << s.width << " x " << s.height;
    }
}

// ---- Invariants -------------------------------------------------------------

// One white pixel on opaque black in the middle of an odd square: the glow
// looks the same mirrored either way and transposed, and never grows away
// from the pixel along the axes.
TEST_F(GlowTest, OneBrightPixelGlowsSymmetricallyAndFallsOff)
{
    constexpr int kSide = 41;
    constexpr int kMiddle = kSide / 2;
    World input(kSide, kSide, k8Bit);
    input.fill(kOpaqueBlack);
    input.setPixel(kMiddle, kMiddle, PixelValue{255, 255, 255, 255});

    for (const Mode mode : {Mode::Add, Mode::Screen}) {
        SCOPED_TRACE(modeName(mode));
        set(80, 50, 300, mode);
        const auto output = render(input);
        double worst = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const PixelValue p = output->pixel(x, y);
                worst = std::max({worst, largestDifference(p, output->pixel(kSide - 1 - x, y)),
                                  largestDifference(p, output->pixel(x, kSide - 1 - y)),
                                  largestDifference(p, output->pixel(y, x))});
            }
        }
        EXPECT_LE(worst, 1.0) << "the glow is not symmetric about the pixel";

        const int directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto &d : directions) {
            float previous = 256;
            for (int step = 0; step <= kMiddle; ++step) {
                const float red = output->pixel(kMiddle + d[0] * step, kMiddle + d[1] * step).red;
                EXPECT_LE(red, previous) << "direction (" << d[0] << ", " << d[1] << "), " << step << " pixels out";
                previous = red;
            }
        }
        EXPECT_EQ(output->pixel(kMiddle, kMiddle).red, 255.0f);
        EXPECT_GT(output->pixel(kMiddle + 4, kMiddle).red, 0.0f) << "no glow around the pixel";
        EXPECT_EQ(output->pixel(kMiddle + 4, kMiddle).alpha, 255.0f);
    }
}

TEST_F(GlowTest, TheGlowGrowsWithIntensity)
{
    World input(41, 41, k8Bit);
    input.fill(kOpaqueBlack);
    input.setPixel(20, 20, PixelValue{255, 255, 255, 255});
    input.setPixel(26, 17, PixelValue{255, 200, 220, 255});

    double previous = -1;
    for (const double intensity : {0.0, 25.0, 50.0, 100.0, 200.0, 300.0}) {
        set(80, 50, intensity, Mode::Add);
        const auto output = render(input);
        double total = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x)
                total += output->pixel(x, y).red + output->pixel(x, y).green + output->pixel(x, y).blue;
        EXPECT_GT(total, previous) << "intensity " << intensity;
        previous = total;
    }
}

// What is stored under fully transparent pixels is never seen: a logo keyed
// out of black and the same logo keyed out of bright noise glow alike in
// every mode, the glow spreading well into the transparent surround. The
// blur mixes premultiplied colour, and the blend counts the input's colour
// by its alpha.
TEST_F(GlowTest, ColourUnderTransparentPixelsNeverShows)
{
    World overBlack(56, 44, k8Bit);
    World overNoise(56, 44, k8Bit);
    fillSoftLogo(overBlack, 0);
    fillSoftLogo(overNoise, 5);
    for (const Mode mode : {Mode::Multiply, Mode::Add, Mode::Lighten, Mode::Screen, Mode::Overlay}) {
        set(90, 60, 250, mode);
        const auto fromBlack = render(overBlack);
        const auto fromNoise = render(overNoise);
        EXPECT_TRUE(sameImage(*fromBlack, *fromNoise)) << modeName(mode);

        int glowingSurround = 0;
        for (int y = 0; y < overBlack.height(); ++y)
            for (int x = 0; x < overBlack.width(); ++x)
                if (overBlack.pixel(x, y).alpha == 0.0f && fromBlack->pixel(x, y).alpha > 0.0f)
                    ++glowingSurround;
        EXPECT_GT(glowingSurround, overBlack.width() * overBlack.height() / 4) << modeName(mode);
    }
}

// ---- State across renders -------------------------------------------------

// Switching to another mode and back rebuilds the blend program each time;
// the result is the first one again.
TEST_F(GlowTest, SwitchingModeAndBackGivesTheFirstImageAgain)
{
    World input(48, 36, k8Bit);
    fillTestImage(input, 5);
    set(60, 40, 150, Mode::Add);
    const auto first = render(input);
    set(60, 40, 150, Mode::Overlay);
    const auto other = render(input);
    set(60, 40, 150, Mode::Add);
    const auto again = render(input);
    EXPECT_TRUE(sameImage(*first, *again));
    EXPECT_FALSE(sameImage(*first, *other)) << "the mode made no difference";
}

// Twenty-two sizes in a row empty the renderer's cache of blur pyramids
// once; the first size then gets a new pyramid, which draws what the old
// one drew.
TEST_F(GlowTest, AfterManySizesTheFirstRendersAsBefore)
{
    set(70, 50, 120, Mode::Screen);
    World input(40, 30, k8Bit);
    fillTestImage(input, 13);
    const auto before = render(input);
    for (int i = 1; i < 22; ++i) {
        World other(40 + i, 30 + (i % 5), k8Bit);
        fillTestImage(other, 20 + i);
        render(other);
    }
    const auto after = render(input);
    EXPECT_TRUE(sameImage(*before, *after));
}

// Vertex arrays belong to the context that made them: a render on a second
// host thread (its own context) must draw as one on the first.
TEST_F(GlowTest, RendersTheSameOnAnotherHostThread)
{
    set(70, 50, 120, Mode::Add);
    World input(45, 33, k8Bit);
    fillTestImage(input, 17);
    const auto here = render(input);

    std::unique_ptr<World> there;
    std::thread other([&] { there = render(input); });
    other.join();
    ASSERT_NE(there, nullptr);
    EXPECT_TRUE(sameImage(*here, *there));

    const auto back = render(input);
    EXPECT_TRUE(sameImage(*here, *back));
}

// A parameter the host will not hand out keeps what the renderer had: its
// default before any read succeeded, the last value read after.
TEST_F(GlowTest, AParameterThatCannotBeReadKeepsItsLastValue)
{
    World input(36, 28, k8Bit);
    fillTestImage(input, 19);

    for (const PF_ParamIndex index : {threshold_, size_, intensity_, mode_})
        session_.effect().injection().failCheckout(index);
    set(10, 90, 250, Mode::Multiply);
    const auto unread = render(input);
    for (const PF_ParamIndex index : {threshold_, size_, intensity_, mode_})
        session_.effect().injection().allowCheckout(index);
    set(80, 50, 50, Mode::Add); // the defaults
    EXPECT_TRUE(sameImage(*unread, *render(input)));

    set(80, 50, 50, Mode::Overlay);
    const auto overlay = render(input);
    session_.effect().injection().failCheckout(mode_);
    set(80, 50, 50, Mode::Multiply);
    EXPECT_TRUE(sameImage(*overlay, *render(input)));
}

// A project may hold a choice the list does not offer: the nearest mode.
TEST_F(GlowTest, ABlendModeOutsideTheListIsTheNearestMode)
{
    World input(30, 30, k8Bit);
    fillTestImage(input, 23);
    struct Case {
        A_long choice;
        Mode same;
    };
    for (const Case c : {Case{0, Mode::Multiply}, Case{-4, Mode::Multiply}, Case{6, Mode::Overlay},
                         Case{1000, Mode::Overlay}}) {
        set(60, 50, 200, c.same);
        const auto listed = render(input);
        session_.params().setPopup(mode_, c.choice);
        EXPECT_TRUE(sameImage(*listed, *render(input))) << "choice " << c.choice;
    }
}

// A preview is the full render made smaller: the host hands over the layer
// box-scaled by the divisor, and the glow must reach as far over the
// picture as the full render's, not blur the smaller picture through
// levels of its own. Bright blocks on a dim ramp, aligned with every
// divisor's boxes; the preview against the full output box-scaled alike
// (previewDifference): 0.6 to 0.7 here, where blurring with the full
// render's sigmas in preview pixels, which spreads the glow two to four
// times as far, differs by 1.3 to 2.8.
TEST_F(GlowTest, APreviewIsTheFullRenderMadeSmaller)
{
    constexpr int kWidth = 192;
    constexpr int kHeight = 144;
    const auto input = makeWorld(kWidth, kHeight, [](int x, int y) {
        const bool block = (x / 12) % 4 == 1 && (y / 12) % 3 == 1;
        const double ramp = 0.1 + 0.25 * x / kWidth;
        return block ? Rgba{1.0, 0.9, 0.6, 1.0} : Rgba{ramp, 0.2, 0.3, 1.0};
    });
    set(50, 30, 120, Mode::Add);
    const auto full = render(*input);

    for (const int divisor : {2, 3, 4}) {
        SCOPED_TRACE("divisor " + std::to_string(divisor));
        const auto smallInput = shrinkForPreview(*input, divisor);
        const PF_RationalScale scale{1, static_cast<A_u_long>(divisor)};
        session_.effect().setDownsample(scale, scale);
        const auto preview = render(*smallInput);
        session_.effect().setDownsample({1, 1}, {1, 1});
        EXPECT_LT(previewDifference(*full, *preview, divisor), 1.0);
    }
    // The full render is as it was after the previews.
    EXPECT_TRUE(sameImage(*full, *render(*input)));
}

} // namespace
} // namespace Orvyn::Testing
