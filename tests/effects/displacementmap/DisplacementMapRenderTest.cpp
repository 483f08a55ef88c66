// "QX Displacement Map" through the reference host: a map that asks for no
// displacement leaves the layer as it is, a uniform map moves it by whole
// pixels exactly in each edge mode (and turns and flips it), the map shown
// follows its channel, gamma and inversion in closed form, the pattern map
// is a bounded grey everywhere, added opacity never brightens colour, and a
// missing or unreadable map layer is no map at all.
#include "DeclaredParams.hpp"
#include "EdgeModes.hpp"
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include "effects/filters/displacementmap/CellTable.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace Orvyn::Testing {
namespace {

using Host::LayerChoice;
using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// Parameter indices, as saved projects hold them.
constexpr PF_ParamIndex kMapType = 2, kColumns = 4, kRows = 5, kBlur = 9, kPositionRandomX = 10,
                        kPositionRandomY = 11, kPositionSeed = 12, kColorSeed = 13, kMapLayer = 16, kMapChannel = 17,
                        kGamma = 19, kInvertMap = 20, kShowMap = 21, kReflect = 24, kTranslateX = 25,
                        kTranslateY = 26, kCenterX = 27, kCenterY = 28, kScaleX = 29, kRotation = 31, kAlpha = 32,
                        kEdgeType = 33, kChromaticAberration = 34;

class DisplacementMapTest : public ::testing::Test {
protected:
    EffectSession session{"QX Displacement Map"};
    World whiteMap{4, 4, k8Bit};

    DisplacementMapTest() { whiteMap.fill(PixelValue{255, 255, 255, 255}); }

    // A layer map of value 1 everywhere, pushing pixels one way only: every
    // pixel moves by the full displacement.
    void fullDisplacement()
    {
        session.params().setPopup(kMapType, 2);
        session.params().setLayerImage(kMapLayer, whiteMap);
        session.params().setPopup(kMapChannel, 1);
        session.params().setCheckbox(kReflect, false);
    }
};

TEST_F(DisplacementMapTest, DeclaresTheParametersSavedProjectsKnow)
{
    using namespace declared;
    constexpr auto F = PF_Param_FLOAT_SLIDER, S = PF_Param_SLIDER;
    DeclaredParam mapLayer = plain(16, 16, PF_Param_LAYER, "Map Layer");
    mapLayer.defaultLayer = PF_LayerDefault_MYSELF;
    DeclaredParam patternRotation = plain(8, 8, PF_Param_ANGLE, "Rotation");
    patternRotation.flags = PF_ParamFlag_COLLAPSE_TWIRLY;
    DeclaredParam rotation = plain(31, 31, PF_Param_ANGLE, "Rotation");
    rotation.flags = PF_ParamFlag_COLLAPSE_TWIRLY;
    const DeclaredParam table[] = {
        plain(1, 1, PF_Param_GROUP_START, "Map"),
        popup(2, 2, "Map Type", 2, "Pattern|Layer"),
        plain(3, 3, PF_Param_GROUP_START, "Pattern"),
        slider(4, 4, S, "Columns", 1, 3000, 1, 100, 30),
        slider(5, 5, S, "Rows", 1, 3000, 1, 100, 30),
        slider(6, 6, F, "Offset X", -1000, 1000, -300, 300, 0, 1, true),
        slider(7, 7, F, "Offset Y", -1000, 1000, -300, 300, 0, 1, true),
        patternRotation,
        slider(9, 9, F, "Blur", 0, 100, 0, 100, 0, 1, true),
        slider(10, 10, F, "Position Random X", 0, 100, 0, 100, 0, 1, true),
        slider(11, 11, F, "Position Random Y", 0, 100, 0, 100, 0, 1, true),
        slider(12, 12, S, "Position Random Seed", 0, 10000, 0, 10000, 0),
        slider(13, 13, S, "Color Random Seed", 0, 10000, 0, 10000, 0),
        plain(14, 14, PF_Param_GROUP_END, ""),
        plain(15, 15, PF_Param_GROUP_START, "Layer"),
        mapLayer,
        popup(17, 17, "Map Channel", 5, "Luma|Red|Green|Blue|Alpha"),
        plain(18, 18, PF_Param_GROUP_END, ""),
        slider(19, 19, F, "Gamma", 0, 4, 0, 4, 1, 1, false),
        checkbox(20, 20, "Invert Map", ""),
        checkbox(21, 21, "Show Map", ""),
        plain(22, 22, PF_Param_GROUP_END, ""),
        plain(23, 23, PF_Param_GROUP_START, "Displacement"),
        checkbox(24, 24, "Reflect Displacement", "", true),
        slider(25, 25, F, "Translate X", -3000, 3000, -300, 300, 0, 1, true),
        slider(26, 26, F, "Translate Y", -3000, 3000, -300, 300, 0, 1, true),
        slider(27, 27, F, "Center X", -3000, 3000, -300, 300, 0, 1, true),
        slider(28, 28, F, "Center Y", -3000, 3000, -300, 300, 0, 1, true),
        slider(29, 29, F, "Scale X", -1000, 1000, -300, 300, 100, 1, true),
        slider(30, 30, F, "Scale Y", -1000, 1000, -300, 300, 100, 1, true),
        rotation,
        slider(32, 32, F, "Alpha", 0, 100, 0, 100, 0, 1, true),
        popup(33, 33, "Edge Type", 4, "Normal|Repeat|Mirror|Clamp"),
        slider(34, 34, F, "Chromatic Aberration", -100, 100, -100, 100, 0, 1, true),
        plain(35, 35, PF_Param_GROUP_END, ""),
    };
    ASSERT_EQ(session.params().size(), std::size(table) + 1);
    EXPECT_EQ(session.effect().lastOutData().num_params, 36);
    for (const DeclaredParam &want : table)
        expectDeclared(session.params().at(want.index), want);
}

// With every displacement at its default the map moves nothing, whatever it
// holds, and colour under transparent pixels never shows. The pattern has
// small, strongly jittered sharp cells: some pixels lie far from every cell
// point, where all the blend weights round to 0, and still get a value.
TEST_F(DisplacementMapTest, TheDefaultsLeaveTheLayerAsItIs)
{
    World input(128, 96, k8Bit), map(128, 96, k8Bit);
    fillTestImage(input, 2);
    fillOpaqueNoise(map, 3);
    const auto unchanged = [](const StraightColour &c, int, int) { return c; };
    session.params().setSlider(kColumns, 40);
    session.params().setSlider(kRows, 30);
    session.params().setFloatSlider(kPositionRandomX, 100);
    session.params().setFloatSlider(kPositionRandomY, 100);
    for (int seed : {0, 5000}) {
        session.params().setSlider(kPositionSeed, seed);
        EXPECT_TRUE(matchesModel(input, *renderClean(session, input), unchanged)) << seed;
    }
    session.params().setPopup(kMapType, 2);
    session.params().setLayerImage(kMapLayer, map);
    EXPECT_TRUE(matchesModel(input, *renderClean(session, input), unchanged));
}

// A full move by a quarter of the width and of the height lands on whole
// pixels: output(x, y) = input(x - 8, y - 4) in host rows, and what comes
// in from beyond the edges follows the mode.
TEST_F(DisplacementMapTest, AWholePixelMoveFollowsTheEdgeMode)
{
    constexpr int W = 32, H = 16;
    World input(W, H, k8Bit);
    fillOpaqueNoise(input, 4);
    fullDisplacement();
    session.params().setFloatSlider(kTranslateX, 25);
    session.params().setFloatSlider(kTranslateY, 25);
    for (EdgeType edge : {EdgeNormal, EdgeRepeat, EdgeMirror, EdgeClamp}) {
        SCOPED_TRACE(edge);
        session.params().setPopup(kEdgeType, edge);
        EXPECT_TRUE(sameImage(*renderClean(session, input), *movedImage(input, 8, 4, edge)));
    }
}

// The displacement is a fraction of the frame: a preview at half size
// moves its smaller picture by half as many pixels.
TEST_F(DisplacementMapTest, APreviewMovesByTheSameFractionOfTheFrame)
{
    constexpr int W = 16, H = 8;
    World input(W, H, k8Bit);
    fillOpaqueNoise(input, 10);
    fullDisplacement();
    session.params().setPopup(kEdgeType, EdgeRepeat);
    session.params().setFloatSlider(kTranslateX, 25);
    session.effect().setDownsample({1, 2}, {1, 2});
    EXPECT_TRUE(sameImage(*renderClean(session, input), *movedImage(input, 4, 0, EdgeRepeat)));
}

// About the centre of the frame, a full map turns the layer by "Rotation"
// (180 degrees: both flips), and "Scale X" 300 % mirrors it across.
TEST_F(DisplacementMapTest, RotationAndScaleTurnAndFlipAboutTheCentre)
{
    constexpr int W = 20, H = 12;
    World input(W, H, k8Bit);
    fillOpaqueNoise(input, 5);
    fullDisplacement();
    session.params().setFloatSlider(kCenterX, 50);
    session.params().setFloatSlider(kCenterY, 50);
    session.params().setAngle(kRotation, 180 << 16);
    const auto turned = remappedImage(input, [](int x, int y) { return std::pair{W - 1 - x, H - 1 - y}; });
    EXPECT_TRUE(sameImage(*renderClean(session, input), *turned, 1.0));
    session.params().setAngle(kRotation, 0);
    session.params().setFloatSlider(kScaleX, 300);
    const auto mirrored = remappedImage(input, [](int x, int y) { return std::pair{W - 1 - x, y}; });
    EXPECT_TRUE(sameImage(*renderClean(session, input), *mirrored, 1.0));
}

// Chromatic aberration moves red and blue by a tenth of the map less and
// more than green: at 100 % and a full move of 20 pixels, 18 and 22; at 0
// all three by 20. Turned on after a render without it (and off again), it
// splits the channels as when it was on from the start.
TEST_F(DisplacementMapTest, ChromaticAberrationSplitsRedAndBlueAroundGreen)
{
    constexpr int W = 40, H = 6;
    World input(W, H, k8Bit);
    fillOpaqueNoise(input, 6);
    fullDisplacement();
    session.params().setPopup(kEdgeType, EdgeRepeat);
    session.params().setFloatSlider(kTranslateX, 50);
    const auto from = [&](int x, int shift, int y) { return input.pixel(((x - shift) % W + W) % W, y); };
    for (const int aberration : {0, 100, 0, 100}) {
        SCOPED_TRACE(::testing::Message() << "aberration " << aberration << " %");
        session.params().setFloatSlider(kChromaticAberration, aberration);
        const auto output = renderClean(session, input);
        const int apart = aberration / 50;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const PixelValue want{255, from(x, 20 - apart, y).red, from(x, 20, y).green,
                                      from(x, 20 + apart, y).blue};
                ASSERT_EQ(output->pixel(x, y), want) << x << ", " << y;
            }
    }
}

// "Show Map" shows grey(v), opaque, with v = x^gamma (or 1 - x^gamma
// inverted), x the chosen channel of the map layer, luma with the weights
// (0.2125, 0.7154, 0.0721).
TEST_F(DisplacementMapTest, TheMapShownFollowsChannelGammaAndInversion)
{
    constexpr int W = 32, H = 16;
    World input(W, H, k8Bit), map(W, H, k8Bit);
    fillTestImage(input, 7);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            map.setPixel(x, y, PixelValue{float(255 - 4 * x), float(8 * x), 200, float(16 * y)});
    session.params().setPopup(kMapType, 2);
    session.params().setLayerImage(kMapLayer, map);
    session.params().setCheckbox(kShowMap, true);
    for (int channel = 0; channel < 5; ++channel)
        for (bool invert : {false, true})
            for (double gamma : {0.5, 1.0, 2.0}) {
                SCOPED_TRACE(::testing::Message() << "channel " << channel << ", invert " << invert << ", gamma "
                                                  << gamma);
                session.params().setPopup(kMapChannel, channel + 1);
                session.params().setCheckbox(kInvertMap, invert);
                session.params().setFloatSlider(kGamma, gamma);
                const auto output = renderClean(session, input);
                ASSERT_TRUE(matchesModel(input, *output, [&](const StraightColour &, int x, int y) {
                    const PixelValue m = map.pixel(x, y);
                    const double r = m.red / 255, g = m.green / 255, b = m.blue / 255;
                    const double values[] = {0.2125 * r + 0.7154 * g + 0.0721 * b, r, g, b, m.alpha / 255};
                    double v = std::pow(values[channel], gamma);
                    if (invert)
                        v = 1 - v;
                    return StraightColour{v, v, v, 1};
                }));
            }
}

// The pattern shown is an opaque grey at every pixel; the seeds change it,
// and blur smooths it.
TEST_F(DisplacementMapTest, ThePatternMapIsABoundedGreyThatSeedsChangeAndBlurSmooths)
{
    constexpr int W = 128, H = 96;
    World input(W, H, k8Bit);
    fillTestImage(input, 8);
    session.params().setCheckbox(kShowMap, true);
    session.params().setSlider(kColumns, 40);
    session.params().setSlider(kRows, 30);
    session.params().setFloatSlider(kPositionRandomX, 100);
    session.params().setFloatSlider(kPositionRandomY, 100);
    const auto variation = [](const World &w) {
        double total = 0;
        for (int y = 0; y < w.height(); ++y)
            for (int x = 1; x < w.width(); ++x)
                total += std::fabs(w.pixel(x, y).red - w.pixel(x - 1, y).red);
        return total;
    };
    std::unique_ptr<World> first;
    for (int seed : {0, 17, 4242, 9999}) {
        SCOPED_TRACE(seed);
        session.params().setSlider(kPositionSeed, seed);
        session.params().setSlider(kColorSeed, seed);
        auto output = renderClean(session, input);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const PixelValue p = output->pixel(x, y);
                ASSERT_EQ(p.alpha, 255) << x << ", " << y;
                ASSERT_TRUE(p.red == p.green && p.green == p.blue) << x << ", " << y;
            }
        if (!first)
            first = std::move(output);
        else
            EXPECT_FALSE(sameImage(*output, *first));
    }
    session.params().setSlider(kPositionSeed, 0);
    session.params().setSlider(kColorSeed, 0);
    const double sharp = variation(*first);
    session.params().setFloatSlider(kBlur, 100);
    EXPECT_LT(variation(*renderClean(session, input)), sharp * 0.8);
}

// The pattern's numbers come from a table of cells when the frame has more
// pixels than the table texels, and are hashed by each pixel otherwise; the
// map is the same either way. An unturned grid centred on the frame maps
// the same fraction of the frame to the same cell at any size, so a frame
// three times as large, which takes the table, shows at its pixel (3x + 1,
// 3y + 1) the map the small frame, which hashes, shows at (x, y). No pixel
// centre lies on a cell's edge, where the two sizes' roundings could part.
TEST_F(DisplacementMapTest, TheCellTableGivesTheMapThePixelsWouldHash)
{
    constexpr int W = 8, H = 6, kCellColumns = 5, kCellRows = 3;
    DisplacementMap::PatternParams pattern;
    pattern.columns = kCellColumns;
    pattern.rows = kCellRows;
    const int maxTextureSize = 1 << 14;
    const auto tabled = [&](int width, int height) {
        const Vector2d view(width, height);
        return DisplacementMap::cellTablePays(DisplacementMap::cellsRead(pattern, view), view, maxTextureSize);
    };
    ASSERT_FALSE(tabled(W, H));
    ASSERT_TRUE(tabled(3 * W, 3 * H));

    World small(W, H, k8Bit), large(3 * W, 3 * H, k8Bit);
    fillTestImage(small, 12);
    fillTestImage(large, 12);
    session.params().setCheckbox(kShowMap, true);
    session.params().setSlider(kColumns, kCellColumns);
    session.params().setSlider(kRows, kCellRows);
    session.params().setFloatSlider(kPositionRandomX, 100);
    session.params().setFloatSlider(kPositionRandomY, 70);
    session.params().setSlider(kPositionSeed, 321);
    session.params().setSlider(kColorSeed, 9876);
    for (double blur : {0.0, 60.0}) {
        SCOPED_TRACE(::testing::Message() << "blur " << blur);
        session.params().setFloatSlider(kBlur, blur);
        const auto hashed = renderClean(session, small);
        const auto fromTable = renderClean(session, large);
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double difference = largestDifference(fromTable->pixel(3 * x + 1, 3 * y + 1), hashed->pixel(x, y));
                ASSERT_LE(difference, 1.0) << x << ", " << y;
                differing += difference > 0 ? 1 : 0;
            }
        EXPECT_LE(differing, 2) << "only a rounding apart";
    }
}

// The pattern's pass weighs only the cells that can lie near at its
// jitter. A jitter that brings more cells near renders as a pass built for
// it from the start does (one built after a switch to the layer map and
// back), never with the cells of the jitter before. The small frame hashes
// its cells, the large one takes them from the table.
TEST_F(DisplacementMapTest, AChangedJitterWeighsTheCellsItBringsNear)
{
    session.params().setCheckbox(kShowMap, true);
    session.params().setSlider(kColumns, 5);
    session.params().setSlider(kRows, 3);
    session.params().setSlider(kPositionSeed, 2024);
    const auto jitter = [&](double percent) {
        session.params().setFloatSlider(kPositionRandomX, percent);
        session.params().setFloatSlider(kPositionRandomY, percent);
    };
    for (const auto &[width, height] : {std::pair{8, 6}, std::pair{96, 64}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        World input(width, height, k8Bit);
        fillTestImage(input, 13);
        jitter(0);
        const auto still = renderClean(session, input);
        jitter(100);
        const auto moved = renderClean(session, input);
        session.params().setPopup(kMapType, 2);
        renderClean(session, input);
        session.params().setPopup(kMapType, 1);
        const auto builtForIt = renderClean(session, input);
        EXPECT_FALSE(sameImage(*builtForIt, *still));
        EXPECT_TRUE(sameImage(*moved, *builtForIt));
    }
}

// Switching "Map Type" builds the other program, and switching back
// renders the first map again.
TEST_F(DisplacementMapTest, SwitchingTheMapTypeAndBackRendersTheSame)
{
    World input(24, 16, k8Bit);
    fillTestImage(input, 11);
    session.params().setCheckbox(kShowMap, true);
    session.params().setSlider(kColumns, 4);
    session.params().setSlider(kRows, 3);
    session.params().setLayerImage(kMapLayer, whiteMap);
    const auto pattern = renderClean(session, input);
    session.params().setPopup(kMapType, 2);
    World white(24, 16, k8Bit);
    white.fill(PixelValue{255, 255, 255, 255});
    EXPECT_TRUE(sameImage(*renderClean(session, input), white));
    session.params().setPopup(kMapType, 1);
    EXPECT_TRUE(sameImage(*renderClean(session, input), *pattern));
}

// Opacity added by "Alpha" takes alpha to 1 and no further: opaque grey
// stays that grey, never lightened by premultiplying with alpha 2.
TEST_F(DisplacementMapTest, AddedOpacityStopsAtOpaque)
{
    World input(8, 8, k8Bit);
    input.fill(PixelValue{255, 128, 128, 128});
    fullDisplacement();
    session.params().setFloatSlider(kAlpha, 100);
    EXPECT_TRUE(sameImage(*renderClean(session, input), input));
}

// A map layer set to none, or one the host will not hand out, is no map:
// value 0 in every channel, so a one-way displacement moves nothing (never
// the blue an unbound texture reads as, never the last render's layer).
TEST_F(DisplacementMapTest, AMissingOrUnreadableMapLayerMovesNothing)
{
    World input(16, 8, k8Bit);
    fillOpaqueNoise(input, 9);
    fullDisplacement();
    session.params().setFloatSlider(kTranslateX, 50);
    session.params().setPopup(kEdgeType, EdgeRepeat);
    ASSERT_FALSE(sameImage(*renderClean(session, input), input));
    session.params().setLayer(kMapLayer, LayerChoice::None);
    for (int channel : {1, 4, 5}) { // Luma, Blue, Alpha
        SCOPED_TRACE(channel);
        session.params().setPopup(kMapChannel, channel);
        EXPECT_TRUE(sameImage(*renderClean(session, input), input));
    }
    session.params().setLayerImage(kMapLayer, whiteMap);
    ASSERT_FALSE(sameImage(*renderClean(session, input), input));
    session.effect().injection().failCheckout(kMapLayer);
    World output(16, 8, k8Bit);
    EXPECT_COMMAND(session.render(input, output), PF_Err_NONE);
    EXPECT_TRUE(sameImage(output, input));
}

} // namespace
} // namespace Orvyn::Testing
