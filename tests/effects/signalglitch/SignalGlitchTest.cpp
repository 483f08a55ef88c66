// "QX Signal Glitch" through the reference host. Its random patterns come
// from a sine hash whose low digits depend on the GPU's precision, so the
// tests use closed forms (Bad TV when time stands still), agreement
// between depths, and invariants of the looks rather than CPU copies of
// the hash.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::CommandTime;
using Host::PixelValue;
using Host::World;

constexpr PF_ParamIndex kGlitchType = 1, kSpeed = 2;
constexpr PF_PixelFormat kDepths[] = {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128};

// Straight colour of a pixel in 0..1 as the host holds it: a float render
// is compared as it comes, with nothing clamped.
StraightColour straightAt(const World &world, int x, int y)
{
    return straightFromHost(world.pixel(x, y), world.format());
}

// The same 8-bit picture at any depth: opaque noise with a band of half
// alpha.
void fillPicture(World &world, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    const double scale = hostScale(world.format());
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) {
            const double a = (y >= world.height() / 2 && y < world.height() / 2 + 3) ? 128 : 255;
            const auto v = [&](double byte) { return static_cast<float>(std::round(byte / 255.0 * scale * 1e6) / 1e6); };
            world.setPixel(x, y, PixelValue{v(a), v(channel(random)), v(channel(random)), v(channel(random))});
        }
}

class SignalGlitchTest : public ::testing::Test {
protected:
    EffectSession session{"QX Signal Glitch"};

    void at(double seconds) { session.effect().setTime(CommandTime{static_cast<A_long>(std::lround(seconds * 2400)), 100, 2400}); }

    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), input.format());
        EXPECT_COMMAND(session.render(input, *output), PF_Err_NONE);
        return output;
    }

    std::unique_ptr<World> renderAt(PF_PixelFormat format, unsigned seed, int width = 40, int height = 24)
    {
        World input(width, height, format);
        fillPicture(input, seed);
        return render(input);
    }
};

// At "Speed" 0 time stands still at 0, where Bad TV takes the unshifted
// picture, squares each channel and brightens by 1.5, alpha included: the
// same at every depth, the 16-bit scale applied before the products, and
// held as an 8-bit layer holds it (alpha and straight colour at most 1), a
// float render included.
TEST_F(SignalGlitchTest, BadTvWithTimeStandingStillHasAClosedForm)
{
    session.params().setPopup(kGlitchType, 2);
    session.params().setFloatSlider(kSpeed, 0);
    at(3.25);
    for (PF_PixelFormat format : kDepths) {
        SCOPED_TRACE(Host::formatName(format));
        World input(24, 16, format);
        fillPicture(input, 7);
        const auto output = render(input);
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x) {
                const StraightColour in = straightFromHost(input.pixel(x, y), format);
                const StraightColour got = straightAt(*output, x, y);
                const double alpha = std::min(1.5 * in.alpha, 1.0);
                ASSERT_NEAR(got.alpha, alpha, 1.5 / 255) << x << ", " << y;
                const double channels[3][2] = {{in.red, got.red}, {in.green, got.green}, {in.blue, got.blue}};
                for (const auto &c : channels)
                    ASSERT_NEAR(c[1], std::min(std::min(1.5 * in.alpha * 1.5 * c[0] * c[0], 1.0) / alpha, 1.0),
                                3.0 / 255)
                        << x << ", " << y;
            }
    }
}

// Both looks give the same picture at 8, 16 and 32 bits, within 8-bit
// steps, at a time when they move: a float render keeps no colour above 1
// where the others cannot.
TEST_F(SignalGlitchTest, EveryDepthGivesTheSamePicture)
{
    at(0.75);
    for (int type : {1, 2}) {
        SCOPED_TRACE(type == 1 ? "Block Glitch" : "Bad TV");
        session.params().setPopup(kGlitchType, type);
        const auto eight = renderAt(PF_PixelFormat_ARGB32, 3);
        for (PF_PixelFormat format : {PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
            const auto deep = renderAt(format, 3);
            int wrong = 0;
            for (int y = 0; y < eight->height(); ++y)
                for (int x = 0; x < eight->width(); ++x) {
                    const StraightColour a = straightAt(*eight, x, y), b = straightAt(*deep, x, y);
                    // Premultiplied, so that colour under low alpha counts
                    // for what it shows.
                    const double d = std::max({std::fabs(a.alpha - b.alpha), std::fabs(a.red * a.alpha - b.red * b.alpha),
                                               std::fabs(a.green * a.alpha - b.green * b.alpha),
                                               std::fabs(a.blue * a.alpha - b.blue * b.alpha)});
                    wrong += d > 2.5 / 255;
                }
            EXPECT_EQ(wrong, 0) << Host::formatName(format);
        }
    }
}

TEST_F(SignalGlitchTest, TheLookFollowsTheScaledTime)
{
    // "Speed" 0 freezes both looks.
    session.params().setFloatSlider(kSpeed, 0);
    for (int type : {1, 2}) {
        session.params().setPopup(kGlitchType, type);
        at(0);
        const auto still = renderAt(PF_PixelFormat_ARGB32, 5);
        for (double t : {1.0, 7.0}) {
            at(t);
            EXPECT_TRUE(sameImage(*renderAt(PF_PixelFormat_ARGB32, 5), *still)) << "type " << type << " at " << t;
        }
    }

    // Block Glitch changes its pattern 36 times per second of scaled time:
    // frames with one pattern number look alike, and the numbers differ.
    session.params().setPopup(kGlitchType, 1);
    session.params().setFloatSlider(kSpeed, 0.5);
    at(2.0); // pattern floor(36 x 1.0) = 36
    const auto first = renderAt(PF_PixelFormat_ARGB32, 5);
    at(2.05); // floor(36 x 1.025) = 36
    EXPECT_TRUE(sameImage(*renderAt(PF_PixelFormat_ARGB32, 5), *first));
    std::set<std::string> patterns;
    for (int frame = 0; frame < 6; ++frame) {
        at(frame / 18.0 + 0.01);
        const auto output = renderAt(PF_PixelFormat_ARGB32, 5);
        std::string bytes;
        for (int y = 0; y < output->height(); ++y)
            bytes.append(reinterpret_cast<const char *>(output->row(y)), output->width() * 4);
        patterns.insert(bytes);
    }
    EXPECT_GT(patterns.size(), 1u);

    // Switching the look switches between two stable pictures.
    at(1.3);
    const auto block = renderAt(PF_PixelFormat_ARGB32, 5);
    session.params().setPopup(kGlitchType, 2);
    const auto tv = renderAt(PF_PixelFormat_ARGB32, 5);
    session.params().setPopup(kGlitchType, 1);
    EXPECT_TRUE(sameImage(*renderAt(PF_PixelFormat_ARGB32, 5), *block));
    EXPECT_FALSE(sameImage(*block, *tv));
}

// Block Glitch moves at most two bands of rows, each at most a quarter of
// the height, and offsets one colour channel: outside the bands alpha is
// the input's exactly and the two other channels are the input's as the
// layer stores them.
TEST_F(SignalGlitchTest, BlockGlitchMovesBandsAndOneChannel)
{
    session.params().setPopup(kGlitchType, 1);
    World input(48, 40, PF_PixelFormat_ARGB32);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            input.setPixel(x, y, PixelValue{float(128 + (x * 37 + y) % 128), float(channel(random)),
                                             float(channel(random)), float(channel(random))});
    int framesWithBands = 0;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        at(0.1 + frame / 36.0);
        const auto output = render(input);
        std::vector<bool> band(input.height());
        std::set<int> offsetChannels;
        for (int y = 0; y < input.height(); ++y) {
            bool alphaMoved = false;
            std::array<bool, 3> moved{};
            for (int x = 0; x < input.width(); ++x) {
                // What an untouched pixel comes back as through the
                // premultiplied layer.
                const PixelValue in =
                    hostFromStraight(straightFromHost(input.pixel(x, y), PF_PixelFormat_ARGB32), PF_PixelFormat_ARGB32);
                const PixelValue out = output->pixel(x, y);
                alphaMoved |= in.alpha != out.alpha;
                // One step either way is the rounding of the layer's
                // premultiplied colour.
                moved[0] |= std::fabs(in.red - out.red) > 1;
                moved[1] |= std::fabs(in.green - out.green) > 1;
                moved[2] |= std::fabs(in.blue - out.blue) > 1;
            }
            // Alpha differs along every row, so a row moved sideways shows
            // in alpha.
            band[y] = alphaMoved;
            if (!band[y])
                for (int k = 0; k < 3; ++k)
                    if (moved[k])
                        offsetChannels.insert(k);
        }
        EXPECT_LE(offsetChannels.size(), 1u) << "one channel is offset";
        // Two bands may touch and read as one run.
        int runs = 0, bandRows = 0;
        for (int y = 0; y < input.height();) {
            if (!band[y]) {
                ++y;
                continue;
            }
            int end = y;
            while (end < input.height() && band[end])
                ++end;
            ++runs;
            bandRows += end - y;
            y = end;
        }
        EXPECT_LE(runs, 2);
        EXPECT_LE(bandRows, 2 * (input.height() / 4 + 1));
        framesWithBands += runs > 0;
    }
    EXPECT_GT(framesWithBands, 0);
}

// A preview is the full render made smaller: its rows take the bends, the
// bands and the channel offset of the full-size rows they are keyed on,
// moved by as much of the picture. Input and full render are shrunk to
// those keyed pixels, and the input is a ramp the preview's linear reads
// follow exactly (fillPreviewRamp), so each preview pixel equals the full
// render's pixel it is keyed on.
TEST_F(SignalGlitchTest, APreviewIsTheFullRenderMadeSmaller)
{
    World input(60, 48, PF_PixelFormat_ARGB32);
    fillPreviewRamp(input);
    for (int type : {1, 2})
        for (double seconds : {0.75, 1.9, 3.3, 5.6}) {
            session.params().setPopup(kGlitchType, type);
            at(seconds);
            const auto full = render(input);
            for (int divisor : {2, 3}) {
                SCOPED_TRACE(::testing::Message() << (type == 1 ? "Block Glitch" : "Bad TV") << " at " << seconds
                                                  << " s, 1/" << divisor);
                EXPECT_TRUE(sameImage(*renderPreview(session, input, divisor, PreviewShrink::KeptPixel),
                                      *shrinkForPreview(*full, divisor, PreviewShrink::KeptPixel), 2.0));
            }
        }
}

// What is stored under transparent pixels never shows: two logos that
// differ only there render alike, in both looks at every depth.
TEST_F(SignalGlitchTest, ColourUnderTransparencyNeverShows)
{
    for (PF_PixelFormat format : kDepths)
        for (int type : {1, 2})
            for (double seconds : {0.75, 2.3}) {
                SCOPED_TRACE(::testing::Message() << Host::formatName(format) << ", type " << type << " at "
                                                  << seconds << " s");
                session.params().setPopup(kGlitchType, type);
                at(seconds);
                World overBlack(48, 32, format), overNoise(48, 32, format);
                fillSoftLogo(overBlack, 0);
                fillSoftLogo(overNoise, 9);
                EXPECT_TRUE(sameImage(*render(overBlack), *render(overNoise)));
            }
}

TEST(SignalGlitchSetUp, RegistersWithTheHostAndAddsItsFlags)
{
    auto effect = std::make_unique<Host::Effect>(
        Host::PluginCatalog::scan(EffectSession::defaultFolder()).require("QX Signal Glitch"));
    EXPECT_COMMAND(effect->globalSetup(), PF_Err_NONE);
    EXPECT_EQ(effect->lastOutData().out_flags, 0x2008002);
    EXPECT_EQ(effect->lastOutData().out_flags2, 0x1400);
    EXPECT_EQ(effect->registeredNames(), (std::vector<std::string>{"Signal Glitch"}));
    EXPECT_COMMAND(effect->about(), PF_Err_NONE);
    EXPECT_EQ(effect->history().back().returnMessage, "Signal Glitch v1.0\rSignal Glitch");
}

TEST(SignalGlitchSetUp, FailsWithoutTheUtilitySuite)
{
    auto effect = std::make_unique<Host::Effect>(
        Host::PluginCatalog::scan(EffectSession::defaultFolder()).require("QX Signal Glitch"));
    effect->injection().refuseSuite("AEGP Utility Suite");
    EXPECT_COMMAND(effect->globalSetup(), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(effect->registeredNames().empty());
}

// A render the host cannot serve (no world suite to tell the pixel format,
// a float read-back it refuses) ends with 516 and leaves nothing behind:
// the next render is whole.
TEST_F(SignalGlitchTest, AFailedRenderLeavesTheNextWhole)
{
    at(0.5);
    for (PF_PixelFormat format : kDepths) {
        SCOPED_TRACE(Host::formatName(format));
        const auto expected = renderAt(format, 2);
        World input(40, 24, format);
        fillPicture(input, 2);
        World output(40, 24, format);
        if (format == PF_PixelFormat_ARGB128)
            session.effect().injection().failIterate(PF_Err_OUT_OF_MEMORY, 5);
        else
            session.effect().injection().refuseSuite("PF World Suite");
        const CommandRecord failed = session.render(input, output);
        EXPECT_EQ(failed.returnCode, PF_Err_BAD_CALLBACK_PARAM) << Host::describe(failed);
        EXPECT_TRUE(failed.clean()) << Host::describe(failed);
        session.effect().injection().clear();
        EXPECT_TRUE(sameImage(*renderAt(format, 2), *expected));
    }
}

} // namespace
} // namespace Orvyn::Testing
