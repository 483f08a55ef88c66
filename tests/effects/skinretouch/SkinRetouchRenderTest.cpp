// "QX Skin Retouch" through the reference host: the tone steps against the
// CPU model over a colour ramp, the blur on skin hues only, a program
// generated anew for every blur size, alpha untouched, and extreme or
// refused parameters handled.
#include "EffectSession.hpp"
#include "SkinRetouchModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <random>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

class SkinRetouchTest : public ::testing::Test {
protected:
    std::unique_ptr<EffectSession> session = std::make_unique<EffectSession>("QX Skin Retouch");

    void apply(const SkinRetouchSettings &s) { applySettings(session->params(), s); }

    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), input.format());
        EXPECT_COMMAND(session->render(input, *output), PF_Err_NONE);
        return output;
    }

    static PixelModel model(const World &input, const SkinRetouchSettings &s)
    {
        return [&input, s](const StraightColour &, int x, int y) { return skinRetouchModel(input, s, x, y); };
    }
};

// Left: skin tones (hue about 0.05) with a little noise; right: blues.
// Alpha as given.
void fillSkinAndBlue(World &world, float alpha = 255)
{
    const int width = world.width(), height = world.height();
    std::mt19937 random(4);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float n = float(noise(random));
            world.setPixel(x, y, x < width / 2 ? PixelValue{alpha, 200 + n, 140 + n, 110 + n}
                                               : PixelValue{alpha, 40 + n, 60 + n, 200 + n});
        }
}

// Blur 0: only the tone steps, singly and together, against the formulas.
// Saturated primaries under reddening take the square root of a negative
// channel without the guard; the result must still be a colour.
TEST_F(SkinRetouchTest, ToneStepsFollowTheirFormulas)
{
    World input(18, 17, k8Bit);
    fillColourRamp(input);
    const struct {
        const char *what;
        SkinRetouchSettings s;
    } cases[] = {
        {"nothing", {0, 0.1, 0, 0, 0}},
        {"whiten 30 %", {0, 0.1, 0.3, 0, 0}},
        {"whiten 100 %", {0, 0.1, 1, 0, 0}},
        {"redden 25 %", {0, 0.1, 0, 0.25, 0}},
        {"redden 100 %", {0, 0.1, 0, 1, 0}},
        {"pinking 30 %", {0, 0.1, 0, 0, 0.3}},
        {"pinking 100 %", {0, 0.1, 0, 0, 1}},
        {"all three", {0, 0.1, 0.3, 0.3, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        apply(c.s);
        const auto output = render(input);
        EXPECT_TRUE(matchesModel(input, *output, model(input, c.s)));
    }
}

// Skin hues are blurred as the bilateral model says; other hues are left
// exactly as the render without blur leaves them.
TEST_F(SkinRetouchTest, OnlySkinHuesAreBlurred)
{
    World input(24, 16, k8Bit);
    fillSkinAndBlue(input);
    SkinRetouchSettings noBlur{0, 0.1, 0.3, 0, 0};
    apply(noBlur);
    const auto unblurred = render(input);

    SkinRetouchSettings blurred{5, 0.1, 0.3, 0, 0};
    apply(blurred);
    const auto output = render(input);
    EXPECT_TRUE(matchesModel(input, *output, model(input, blurred), 2.0));
    int changed = 0;
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            if (x >= input.width() / 2)
                ASSERT_EQ(output->pixel(x, y), unblurred->pixel(x, y)) << x << ", " << y;
            else
                changed += !(output->pixel(x, y) == unblurred->pixel(x, y));
        }
    EXPECT_GT(changed, input.width() * input.height() / 4) << "the skin half is smoothed";

    // A range of 0 takes no hue for skin; sizes 1 and 2 are one tap, the
    // pixel itself.
    for (SkinRetouchSettings s : {SkinRetouchSettings{5, 0, 0.3, 0, 0}, SkinRetouchSettings{1, 0.1, 0.3, 0, 0},
                                  SkinRetouchSettings{2, 0.1, 0.3, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "blur " << s.blur << ", range " << s.range);
        apply(s);
        EXPECT_TRUE(compareWorlds(*render(input), *unblurred).within(0));
    }
}

// Alpha is never blurred, a transparent pixel comes out transparent black,
// and the colour under transparent neighbours does not reach the blur.
TEST_F(SkinRetouchTest, AlphaPassesAndHiddenColourNeverShows)
{
    World input(16, 12, k8Bit);
    fillSkinAndBlue(input, 128);
    World hidden(16, 12, k8Bit);
    fillSkinAndBlue(hidden, 128);
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); x += 3) {
            input.setPixel(x, y, PixelValue{0, 200, 140, 110});
            hidden.setPixel(x, y, PixelValue{0, 0, 255, 0});
        }
    SkinRetouchSettings s{7, 0.2, 0.3, 0.2, 0.2};
    apply(s);
    const auto output = render(input);
    EXPECT_TRUE(matchesModel(input, *output, model(input, s), 2.0));
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            ASSERT_EQ(output->pixel(x, y).alpha, input.pixel(x, y).alpha);
            if (x % 3 == 0) {
                ASSERT_EQ(output->pixel(x, y), PixelValue{}) << x << ", " << y;
            }
        }
    EXPECT_TRUE(compareWorlds(*render(hidden), *output).within(0));
}

// The spatial Gaussian weighs rows and columns alike, out to the largest
// blur: the six rows (or columns) nearest each edge hold a second colour,
// near enough in colour to count, and the pixels between take in as much
// of it as the weight of its distance says (the farthest, 14 away, weigh
// less than half the nearest).
TEST_F(SkinRetouchTest, FarRowsAndColumnsWeighAsTheGaussianSays)
{
    const PixelValue skin{255, 200, 140, 110}, edge{255, 200, 140, 136};
    for (bool rows : {true, false}) {
        World input(29, 29, k8Bit);
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x) {
                const int along = rows ? y : x;
                input.setPixel(x, y, along < 6 || along > 22 ? edge : skin);
            }
        for (double blur : {30.0, 20.0}) {
            SCOPED_TRACE(::testing::Message() << (rows ? "rows" : "columns") << ", blur " << blur);
            const SkinRetouchSettings s{blur, 0.15, 0, 0, 0};
            apply(s);
            EXPECT_TRUE(matchesModel(input, *render(input), model(input, s)));
        }
    }
}

// Every change of the blur size generates the program again: each size
// in turn renders as the model of that size says, never as the last one.
TEST_F(SkinRetouchTest, EachBlurSizeRendersWithItsOwnProgram)
{
    World input(20, 14, k8Bit);
    fillSkinAndBlue(input);
    std::unique_ptr<World> previous;
    for (double blur : {9.0, 10.0, 9.0, 3.0, 30.0, 0.0}) {
        SCOPED_TRACE(::testing::Message() << "blur " << blur);
        SkinRetouchSettings s{blur, 0.15, 0, 0, 0};
        apply(s);
        auto output = render(input);
        EXPECT_TRUE(matchesModel(input, *output, model(input, s), 2.0));
        if (previous && blur != 10.0 && blur != 9.0) {
            EXPECT_FALSE(compareWorlds(*output, *previous).within(0)) << "a new size looks different";
        }
        previous = std::move(output);
    }
}

// A project may hold a blur up to the slider's 300: the program is made for
// 30 (29 x 29 taps), not for 299 x 299.
TEST_F(SkinRetouchTest, ABlurBeyondTheValidRangeRendersAsItsLimit)
{
    World input(12, 10, k8Bit);
    fillSkinAndBlue(input);
    apply({30, 0.2, 0, 0, 0});
    const auto atLimit = render(input);
    apply({300, 0.2, 0, 0, 0});
    EXPECT_TRUE(compareWorlds(*render(input), *atLimit).within(0));
}

// A refused parameter does not stop the render: those read before it
// apply, the rest keep their values, nothing is checked in that was not
// checked out, and the host's error is returned.
TEST_F(SkinRetouchTest, ARefusedParameterStillRendersAndReturnsTheError)
{
    World input(18, 17, k8Bit);
    fillColourRamp(input);
    const SkinRetouchSettings first{0, 0.1, 0.3, 0, 0};
    const SkinRetouchSettings second{0, 0.5, 1.0, 0.5, 0.5};
    for (int refused = 2; refused <= 5; ++refused) {
        SCOPED_TRACE(::testing::Message() << "parameter " << refused << " refused");
        session->effect().injection().clear();
        apply(first);
        render(input);
        apply(second);
        session->effect().injection().failCheckout(refused, PF_Err_OUT_OF_MEMORY);
        World output(input.width(), input.height(), k8Bit);
        const CommandRecord record = session->render(input, output);
        EXPECT_COMMAND(record, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(record.countCalls("checkin_param"), static_cast<std::size_t>(refused - 1));

        SkinRetouchSettings applied = first;
        if (refused > 2)
            applied.range = second.range;
        if (refused > 3)
            applied.whiten = second.whiten;
        if (refused > 4)
            applied.redden = second.redden;
        EXPECT_TRUE(matchesModel(input, output, model(input, applied)));
    }
}

// A first render whose "Skin Blur Range" cannot be read renders as at the
// parameter's default (10 %): orange hues 0.06 to 0.09 from skin lie
// outside that range and stay sharp, where a range of 30 % would blur
// them.
TEST_F(SkinRetouchTest, AFirstRenderWithoutTheRangeUsesItsDefault)
{
    World input(20, 14, k8Bit);
    std::mt19937 random(9);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            const float n = float(noise(random));
            input.setPixel(x, y, PixelValue{255, 220 + n / 2, 170 + n, 60 - n});
        }
    const SkinRetouchSettings atDefault{9, 0.1, 0.3, 0, 0};
    SkinRetouchSettings atWiderRange = atDefault;
    atWiderRange.range = 0.3;
    int blurredOnlyWider = 0;
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            const StraightColour a = skinRetouchModel(input, atDefault, x, y);
            const StraightColour b = skinRetouchModel(input, atWiderRange, x, y);
            blurredOnlyWider += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 3.0 / 255;
        }
    ASSERT_GT(blurredOnlyWider, input.width() * input.height() / 4) << "the fixture tells the two ranges apart";

    // The session's instance has rendered nothing yet.
    apply({9, 0.6, 0.3, 0, 0});
    session->effect().injection().failCheckout(2, PF_Err_OUT_OF_MEMORY);
    World output(input.width(), input.height(), k8Bit);
    EXPECT_COMMAND(session->render(input, output), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(matchesModel(input, output, model(input, atDefault), 2.0));
}

} // namespace
} // namespace Orvyn::Testing
