// QX Fast Blur through the reference host: whole images against the CPU
// model of shrink, blur and enlarge, invariants that need no model, the
// preview correction, layers smaller than the factor and parameters that
// cannot be read.
#include "FastBlurModel.hpp"

#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// Random colour; alpha opaque, or drawn from [minAlpha, 1].
void fillRandom(World &world, unsigned seed, double minAlpha = 1.0)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> alpha(static_cast<int>(std::ceil(minAlpha * 255.0)), 255);
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.setPixel(x, y, PixelValue{float(alpha(random)), float(channel(random)), float(channel(random)),
                                            float(channel(random))});
}

// Pixels neither transparent nor opaque: where a blurred edge lies.
int translucentPixels(const World &world)
{
    int count = 0;
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            count += world.pixel(x, y).alpha > 0.0f && world.pixel(x, y).alpha < 255.0f ? 1 : 0;
    return count;
}

class FastBlurTest : public ::testing::Test {
protected:
    // "Blur Strength" by its factor (the host's choice is 1-based).
    void set(int factor, int amount)
    {
        session_.params().setPopup(strength_, factor);
        session_.params().setSlider(amount_, amount);
    }

    // Renders `input` into a fresh output of its size, expecting success.
    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
        EXPECT_COMMAND(session_.render(input, *output), PF_Err_NONE);
        EXPECT_TRUE(output->integrityProblems().empty());
        return output;
    }

    std::unique_ptr<World> render(World &input, int factor, int amount)
    {
        set(factor, amount);
        return render(input);
    }

    EffectSession session_{"QX Fast Blur"};
    PF_ParamIndex strength_ = session_.indexOf("Blur Strength");
    PF_ParamIndex amount_ = session_.indexOf("Blur Amount");
};

TEST_F(FastBlurTest, DeclaresItsTwoParameters)
{
    const Host::ParamModel &params = session_.params();
    ASSERT_EQ(params.size(), 3u);
    ASSERT_EQ(strength_, 1);
    ASSERT_EQ(amount_, 2);

    const PF_ParamDef &strength = params.at(1).declared();
    EXPECT_EQ(strength.param_type, PF_Param_POPUP);
    EXPECT_EQ(strength.uu.id, 1);
    EXPECT_EQ(strength.u.pd.num_choices, 4); // of eight names: the host offers four
    EXPECT_EQ(strength.u.pd.default_value, 2);
    EXPECT_EQ(params.at(1).popupItems(),
              (std::vector<std::string>{"1x", "2x", "3x", "4x", "5x", "6x", "7x", "8x"}));

    const PF_ParamDef &amount = params.at(2).declared();
    EXPECT_EQ(amount.param_type, PF_Param_SLIDER);
    EXPECT_EQ(amount.uu.id, 2);
    EXPECT_EQ(amount.u.sd.valid_min, 0);
    EXPECT_EQ(amount.u.sd.valid_max, 60);
    EXPECT_EQ(amount.u.sd.slider_min, 0);
    EXPECT_EQ(amount.u.sd.slider_max, 60);
    EXPECT_EQ(amount.u.sd.default_value, 8);
    EXPECT_EQ(amount.u.sd.value, 8);
    for (PF_ParamIndex i : {1, 2}) {
        EXPECT_EQ(params.at(i).declared().flags, PF_ParamFlag_NONE);
        EXPECT_EQ(params.at(i).declared().ui_flags, PF_PUI_NONE);
    }
}

struct ModelCase {
    int factor;
    int amount;
    double minAlpha; // 1: opaque
    double steps;    // output steps allowed
};

// Factor 3 reads the middle texel of each 3 x 3 block; 4 blends the middle
// four; sigma 8 at factor 2 reaches well past the edges of 64 x 48.
const ModelCase kModelCases[] = {
    {1, 3, 1.0, 2}, {2, 8, 1.0, 2}, {4, 5, 1.0, 2}, {3, 2, 1.0, 2},
    // Translucent pixels: the blur mixes premultiplied colour, which the
    // model does too.
    {2, 4, 0.5, 3}, {1, 3, 0.0, 3},
};

TEST_F(FastBlurTest, MatchesTheModelOfShrinkBlurAndEnlarge)
{
    World input(64, 48, k8Bit);
    for (const ModelCase &row : kModelCases) {
        fillRandom(input, 17 + row.factor, row.minAlpha);
        const auto output = render(input, row.factor, row.amount);
        const RgbaImage want = fastBlurModel(input, row.factor, row.amount);
        EXPECT_TRUE(matchesModel(input, *output, pixelsOf(want), row.steps))
            << "factor " << row.factor << ", amount " << row.amount << ", alpha from " << row.minAlpha;
    }
}

// What is stored under fully transparent pixels is never seen: the blur
// mixes premultiplied colour, so a logo keyed out of black and the same
// logo keyed out of bright noise blur to the same bytes, at every factor,
// shrinking or not.
TEST_F(FastBlurTest, ColourUnderTransparentPixelsNeverShows)
{
    World overBlack(61, 45, k8Bit);
    World overNoise(61, 45, k8Bit);
    fillSoftLogo(overBlack, 0);
    fillSoftLogo(overNoise, 7);
    for (const int factor : {1, 2, 3, 4}) {
        for (const int amount : {3, 30}) {
            const auto fromBlack = render(overBlack, factor, amount);
            const auto fromNoise = render(overNoise, factor, amount);
            EXPECT_TRUE(sameImage(*fromBlack, *fromNoise)) << "factor " << factor << ", amount " << amount;
            EXPECT_GT(translucentPixels(*fromBlack), overBlack.width() * overBlack.height() / 8)
                << "the blur must spread the edge over many pixels; factor " << factor << ", amount " << amount;
        }
    }
}

// "Blur Amount" 2 is the same blur on a plug-in that has never rendered as
// on one that has rendered another amount first.
TEST_F(FastBlurTest, AmountTwoIsTheSameFreshAndAfterAnotherAmount)
{
    World input(64, 48, k8Bit);
    fillRandom(input, 23);
    const auto fresh = render(input, 3, 2);
    EXPECT_TRUE(matchesModel(input, *fresh, pixelsOf(fastBlurModel(input, 3, 2)), 2));
    render(input, 2, 8);
    const auto later = render(input, 3, 2);
    EXPECT_TRUE(sameImage(*fresh, *later));
}

TEST_F(FastBlurTest, AConstantImageStaysConstant)
{
    struct Setting {
        int factor;
        int amount;
    };
    const Setting settings[] = {{1, 3}, {2, 8}, {3, 2}, {4, 5}, {4, 60}, {1, 60}};
    const PixelValue colours[] = {
        {255, 200, 30, 120},
        {128, 200, 100, 50}, // alpha 0.5: colour and alpha kept through the premultiplied layer
    };
    World input(50, 38, k8Bit);
    for (const PixelValue &colour : colours) {
        input.fill(colour);
        const PixelValue want = hostFromStraight(straightFromHost(colour, k8Bit), k8Bit);
        World expected(50, 38, k8Bit);
        expected.fill(want);
        for (const Setting &s : settings) {
            const auto output = render(input, s.factor, s.amount);
            EXPECT_TRUE(sameImage(*output, expected))
                << "factor " << s.factor << ", amount " << s.amount << ", alpha " << colour.alpha;
        }
    }
}

// Amount 0 draws the input once, converted and premultiplied.
TEST_F(FastBlurTest, AmountZeroReturnsTheInput)
{
    World opaque(37, 23, k8Bit);
    fillRandom(opaque, 5);
    for (const int factor : {1, 4})
        EXPECT_TRUE(sameImage(*render(opaque, factor, 0), opaque)) << "factor " << factor;

    World mixed(37, 23, k8Bit);
    fillTestImage(mixed, 9);
    const auto output = render(mixed, 2, 0);
    EXPECT_TRUE(matchesModel(mixed, *output, [](const StraightColour &in, int, int) { return in; }, 1));
}

// A band one block wide, lit on black, across a square whose side the
// factor divides: blurred down the rows it must look exactly like the same
// band blurred along the columns, be symmetric about the band's middle and
// fall off from it. Swapped passes or a view size taken the wrong way round
// break one of these.
TEST_F(FastBlurTest, AVerticalBandBlursLikeAHorizontalOne)
{
    constexpr int kSide = 48;
    for (const int factor : {1, 2, 3}) {
        const int first = 24 - 24 % factor; // the band fills one block of the shrunk picture
        World vertical(kSide, kSide, k8Bit);
        World horizontal(kSide, kSide, k8Bit);
        vertical.fill(PixelValue{255, 0, 0, 0});
        horizontal.fill(PixelValue{255, 0, 0, 0});
        for (int i = 0; i < kSide; ++i) {
            for (int j = first; j < first + factor; ++j) {
                vertical.setPixel(j, i, PixelValue{255, 255, 255, 255});
                horizontal.setPixel(i, j, PixelValue{255, 255, 255, 255});
            }
        }
        const auto across = render(vertical, factor, 3);
        const auto down = render(horizontal, factor, 3);

        SCOPED_TRACE("factor " + std::to_string(factor));
        double worst = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                worst = std::max(worst, largestDifference(across->pixel(x, y), down->pixel(y, x)));
        EXPECT_LE(worst, 1.0) << "the vertical band's image is not the horizontal one's transposed";

        // The profile across the band, from its middle outwards (the middle
        // lies between two pixels when the factor is even).
        const int leftMiddle = first + (factor - 1) / 2;
        const int rightMiddle = first + factor / 2;
        float previous = 256;
        for (int d = 0; leftMiddle - d >= 0 && rightMiddle + d < kSide; ++d) {
            const float left = across->pixel(leftMiddle - d, kSide / 2).red;
            const float right = across->pixel(rightMiddle + d, kSide / 2).red;
            EXPECT_EQ(left, right) << d << " pixels from the middle";
            EXPECT_LE(left, previous) << d << " pixels from the middle";
            previous = left;
        }
        EXPECT_EQ(across->pixel(leftMiddle, kSide / 2).alpha, 255.0f);
        EXPECT_LT(across->pixel(leftMiddle, kSide / 2).red, 255.0f); // blurred at all
        EXPECT_GT(across->pixel(leftMiddle - 3, kSide / 2).red, 0.0f);
    }
}

struct PreviewCase {
    const char *label;
    PF_RationalScale downsample;
    int factor; // as chosen: "1x" is 1
    int amount;
    // What the same input must look like at full resolution.
    int sameFactor;
    int sameAmount;
};

// The amount follows the horizontal downsample (numerator over denominator,
// truncated); an amount that truncates to nothing keeps sigma 1 at about
// half the factor when there is a shrink to halve.
const PreviewCase kPreviewCases[] = {
    {"quarter, 3x, 2", {1, 4}, 3, 2, 2, 1},
    {"quarter, 4x, 2", {1, 4}, 4, 2, 2, 1},
    {"quarter, 2x, 2", {1, 4}, 2, 2, 1, 1},
    {"quarter, 1x, 2: nothing to blur", {1, 4}, 1, 2, 1, 0},
    {"half, 2x, 8", {1, 2}, 2, 8, 2, 4},
    {"a third, 3x, 4", {1, 3}, 3, 4, 3, 1},
    {"three quarters, 2x, 4: the numerator counts", {3, 4}, 2, 4, 2, 3},
    {"two quarters, 2x, 8", {2, 4}, 2, 8, 2, 4},
};

TEST_F(FastBlurTest, ThePreviewScalesTheAmount)
{
    World input(64, 48, k8Bit);
    fillRandom(input, 31);
    for (const PreviewCase &row : kPreviewCases) {
        session_.effect().setDownsample(row.downsample, row.downsample);
        const auto previewed = render(input, row.factor, row.amount);
        session_.effect().setDownsample({1, 1}, {1, 1});
        const auto full = render(input, row.sameFactor, row.sameAmount);
        EXPECT_TRUE(sameImage(*previewed, *full)) << row.label;
    }
}

// Layers narrower or lower than the factor shrink to one pixel in that
// direction rather than to nothing (which would read back opaque black).
TEST_F(FastBlurTest, LayersSmallerThanTheFactorKeepOnePixel)
{
    struct Tiny {
        int width, height, factor, amount;
    };
    const Tiny sizes[] = {{1, 1, 1, 8}, {1, 1, 4, 3}, {3, 3, 4, 5}, {2, 5, 3, 2}, {5, 2, 4, 1}, {7, 1, 2, 8}};
    for (const Tiny &t : sizes) {
        World input(t.width, t.height, k8Bit);
        fillRandom(input, 3 + t.width * 10 + t.height, 0.5);
        const auto output = render(input, t.factor, t.amount);
        EXPECT_TRUE(matchesModel(input, *output, pixelsOf(fastBlurModel(input, t.factor, t.amount)), 3))
            << t.width << " x " << t.height << ", factor " << t.factor << ", amount " << t.amount;
    }

    // 3 x 3 at "4x": one small pixel, read at the layer's middle.
    World square(3, 3, k8Bit);
    square.fill(PixelValue{255, 0, 0, 0});
    square.setPixel(1, 1, PixelValue{255, 40, 160, 240});
    World expected(3, 3, k8Bit);
    expected.fill(PixelValue{255, 40, 160, 240});
    EXPECT_TRUE(sameImage(*render(square, 4, 5), expected, 1.0));
}

// A parameter the host will not hand out counts as its default: "2x", 8.
TEST_F(FastBlurTest, AParameterThatCannotBeReadCountsAsItsDefault)
{
    World input(40, 32, k8Bit);
    fillRandom(input, 41);

    session_.effect().injection().failCheckout(strength_);
    const auto noStrength = render(input, 4, 5);
    EXPECT_TRUE(matchesModel(input, *noStrength, pixelsOf(fastBlurModel(input, 2, 5)), 2));
    session_.effect().injection().allowCheckout(strength_);

    session_.effect().injection().failCheckout(amount_);
    const auto noAmount = render(input, 3, 0);
    EXPECT_TRUE(matchesModel(input, *noAmount, pixelsOf(fastBlurModel(input, 3, 8)), 2));

    session_.effect().injection().failCheckout(strength_);
    const auto neither = render(input, 4, 0);
    EXPECT_TRUE(matchesModel(input, *neither, pixelsOf(fastBlurModel(input, 2, 8)), 2));
}

// Choices the pop-up does not offer, amounts beyond its range: a factor of
// at least 1, a blur no wider than sigma 60, and a render that completes.
TEST_F(FastBlurTest, ValuesOutsideTheRangesStillRender)
{
    World input(30, 20, k8Bit);
    fillRandom(input, 43);
    struct Odd {
        int choice, amount;
        int factor, sigma; // what they come to
    };
    const Odd values[] = {{0, 3, 1, 3}, {-5, 3, 1, 3}, {8, 2, 8, 2}, {1, 1000, 1, 60}, {2, -7, 2, 0}};
    for (const Odd &v : values) {
        session_.params().setPopup(strength_, v.choice);
        session_.params().setSlider(amount_, v.amount);
        const auto output = render(input);
        EXPECT_TRUE(matchesModel(input, *output, pixelsOf(fastBlurModel(input, v.factor, v.sigma)), 2))
            << "choice " << v.choice << ", amount " << v.amount;
    }
}

} // namespace
} // namespace Orvyn::Testing
