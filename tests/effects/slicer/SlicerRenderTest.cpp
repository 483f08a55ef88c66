// "QX Slicer" through the reference host: at angle 0 the slices are
// vertical strips, each slid down its length by the amount its hash gives
// (computed here in float, as the shader does); a random half of the strips
// shows the custom layer over the input; a whole-pixel slide follows the
// edge mode; and the parameters keep the ids saved projects know.
#include "DeclaredParams.hpp"
#include "EdgeModes.hpp"
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {
namespace {

using Host::LayerChoice;
using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// Parameter indices; the last three have other ids.
constexpr PF_ParamIndex kSlices = 1, kAngle = 2, kSizeRandom = 3, kSizeSeed = 4, kOffsetRandom = 5, kOffsetSeed = 6,
                        kBothDirection = 7, kCustomLayer = 8, kLayerOpacity = 9, kLayerSeed = 10, kEdgeType = 11;

// The slices' hash, in single precision as the shader computes it.
float nrand(float x, float y)
{
    const float v = std::sin(x * 12.98f + y * 78.233f) * 58.54f;
    return v - std::floor(v);
}

class SlicerTest : public ::testing::Test {
protected:
    EffectSession session{"QX Slicer"};

    void setPercent(PF_ParamIndex index, double percent)
    {
        session.params().setFixedSlider(index, static_cast<PF_Fixed>(percent * 65536));
    }
};

TEST_F(SlicerTest, DeclaresTheParametersSavedProjectsKnow)
{
    using namespace declared;
    constexpr auto S = PF_Param_SLIDER, X = PF_Param_FIX_SLIDER;
    const DeclaredParam table[] = {
        slider(1, 1, S, "Slices", 1, 2000, 1, 100, 30),
        plain(2, 2, PF_Param_ANGLE, "Angle"),
        slider(3, 3, X, "Size Random", 0, 100, 0, 100, 0, 1, true),
        slider(4, 4, S, "Size Random Seed", 0, 10000, 0, 100, 0),
        slider(5, 5, PF_Param_FLOAT_SLIDER, "Offset Random", -1000, 1000, 0, 100, 0, 0, true),
        slider(6, 6, S, "Offset Random Seed", 0, 10000, 0, 100, 0),
        checkbox(7, 7, "Offset Both Direction", "", true),
        plain(8, 8, PF_Param_LAYER, "Custom Layer"),
        slider(9, 11, X, "Layer Opacity", 0, 100, 0, 100, 100, 1, true),
        slider(10, 9, S, "Layer Random Seed", 0, 10000, 0, 100, 0),
        popup(11, 10, "Edge Type", 4, "Normal|Repeat|Mirror|Clamp"),
    };
    ASSERT_EQ(session.params().size(), std::size(table) + 1);
    EXPECT_EQ(session.effect().lastOutData().num_params, 12);
    for (const DeclaredParam &want : table)
        expectDeclared(session.params().at(want.index), want);
}

// With no slide and equal widths the slices put the layer back together,
// transparent pixels and all.
TEST_F(SlicerTest, UnmovedSlicesLeaveTheLayerAsItIs)
{
    World input(40, 24, k8Bit);
    fillTestImage(input, 1);
    session.params().setAngle(kAngle, 33 << 16);
    EXPECT_TRUE(matchesModel(input, *renderClean(session, input), [](const StraightColour &c, int, int) { return c; }));
}

// The strip of column x at angle 0: slices of the nominal width w / count,
// each up to `sizeRandom` of it wider or narrower by its hash (never under
// a pixel), laid end to end from the left; the first whose end reaches the
// pixel's centre. In float, as the shader sums them.
int stripOf(int x, int width, int count, float sizeRandom, int sizeSeed)
{
    const float segSize = float(width) / float(count);
    const float centre = float(x) + 0.5f;
    float end = 0.0f;
    for (int k = 0;; ++k) {
        const float r = (nrand(float(k), float(sizeSeed) / 10000.0f) * 2.0f - 1.0f) * sizeRandom;
        end += std::max(1.0f, segSize + r * segSize);
        if (end >= centre)
            return k;
    }
}

// The input of the strip tests: red 4 x the row, green 4 x the column, so
// a strip slid by o reads red 4 (row + o) wherever that row lies inside the
// layer, and green shows no strip moves sideways.
void fillRowAndColumnRamp(World &input)
{
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            input.setPixel(x, y, PixelValue{255, float(4 * y), float(4 * x), 100});
}

// Vertical strips (8 of 8 pixels each, or of random widths, or more strips
// than columns, each then one pixel wide), each slid by
// o = nrand(k, seed + 2) x 10 % x 64 pixels (or (2 nrand - 1) x that, both
// ways).
TEST_F(SlicerTest, EachStripSlidesByItsHashedAmount)
{
    constexpr int W = 64, H = 48;
    World input(W, H, k8Bit);
    fillRowAndColumnRamp(input);
    session.params().setFloatSlider(kOffsetRandom, 10);
    const struct {
        int slices;
        bool both;
        int seed;
        int sizeRandom; // percent
        int sizeSeed;
    } cases[] = {{8, false, 0, 0, 0},     {8, true, 0, 0, 0},        {8, false, 7000, 0, 0},
                 {8, true, 7000, 60, 0},  {8, false, 1, 100, 4321},
                 // Slices narrower than a pixel are a pixel wide, with
                 // equal widths and with random ones.
                 {200, true, 30, 0, 0},   {2000, false, 5, 100, 77}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slices << " slices, both ways " << c.both << ", seed " << c.seed
                                          << ", size random " << c.sizeRandom << " seed " << c.sizeSeed);
        session.params().setSlider(kSlices, c.slices);
        session.params().setCheckbox(kBothDirection, c.both);
        session.params().setSlider(kOffsetSeed, c.seed);
        setPercent(kSizeRandom, c.sizeRandom);
        session.params().setSlider(kSizeSeed, c.sizeSeed);
        const auto output = renderClean(session, input);
        for (int x = 0; x < W; ++x) {
            const int k = stripOf(x, W, c.slices, float(c.sizeRandom) / 100.0f, c.sizeSeed);
            const float n = nrand(float(k), float(c.seed) / 10000.0f + 2.0f);
            const double o = (c.both ? 2.0 * n - 1.0 : n) * 0.1 * W;
            for (int y = 0; y < H; ++y) {
                if (y + o < 0 || y + o > H - 1)
                    continue;
                const PixelValue p = output->pixel(x, y);
                ASSERT_NEAR(p.red, 4 * (y + o), 1.5) << "strip " << k << ", " << x << ", " << y;
                ASSERT_EQ(p.green, 4 * x) << x << ", " << y;
            }
        }
    }
}

// One slice as wide as the frame, slid by exactly 4 pixels along its
// length (down at 0 degrees, across at 90; the slide is a fraction of the
// frame's extent across the slices): what comes in from beyond the edge
// follows the mode.
TEST_F(SlicerTest, AWholePixelSlideFollowsTheEdgeMode)
{
    constexpr int W = 24, H = 16;
    World input(W, H, k8Bit);
    fillOpaqueNoise(input, 2);
    session.params().setSlider(kSlices, 1);
    session.params().setCheckbox(kBothDirection, false);
    const float n = nrand(0.0f, 2.0f);
    for (int degrees : {0, 90}) {
        const int across = degrees == 0 ? W : H;
        session.params().setAngle(kAngle, degrees << 16);
        session.params().setFloatSlider(kOffsetRandom, 4.0 / (n * across) * 100.0);
        for (EdgeType edge : {EdgeNormal, EdgeRepeat, EdgeMirror, EdgeClamp}) {
            SCOPED_TRACE(::testing::Message() << degrees << " degrees, edge " << edge);
            session.params().setPopup(kEdgeType, edge);
            const auto want = degrees == 0 ? movedImage(input, 0, -4, edge) : movedImage(input, -4, 0, edge);
            EXPECT_TRUE(sameImage(*renderClean(session, input), *want, 1.0));
        }
    }
}

// The strips whose hash nrand(k, seed + 4) reaches 0.4999 show the custom
// layer over the input (opaque at 100 %, half mixed at 50 %); the others,
// and every strip with no layer or at opacity 0, show the input.
TEST_F(SlicerTest, TheCustomLayerShowsOnTheStripsItsHashPicks)
{
    constexpr int W = 64, H = 8;
    World input(W, H, k8Bit), layer(5, 3, k8Bit);
    fillOpaqueNoise(input, 3);
    const PixelValue flat{255, 10, 220, 30};
    layer.fill(flat);
    session.params().setSlider(kSlices, 8);
    session.params().setLayerImage(kCustomLayer, layer);
    int picked = 0, left = 0;
    for (int seed : {0, 1234, 9000}) {
        session.params().setSlider(kLayerSeed, seed);
        for (double opacity : {100.0, 50.0}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", opacity " << opacity);
            setPercent(kLayerOpacity, opacity);
            const auto output = renderClean(session, input);
            for (int k = 0; k < 8; ++k) {
                const float n = nrand(float(k), float(seed) / 10000.0f + 4.0f);
                if (std::fabs(n - 0.4999f) < 1e-3f)
                    continue;
                (n >= 0.4999f ? picked : left) += 1;
                const double t = n >= 0.4999f ? opacity / 100 : 0.0;
                for (int x = 8 * k; x < 8 * k + 8; ++x)
                    for (int y = 0; y < H; ++y) {
                        const PixelValue in = input.pixel(x, y);
                        const PixelValue want{255, float(std::round(in.red + (flat.red - in.red) * t)),
                                              float(std::round(in.green + (flat.green - in.green) * t)),
                                              float(std::round(in.blue + (flat.blue - in.blue) * t))};
                        ASSERT_LE(largestDifference(output->pixel(x, y), want), 1.0) << "strip " << k << ", " << x;
                    }
            }
        }
    }
    EXPECT_GT(picked, 0);
    EXPECT_GT(left, 0);

    setPercent(kLayerOpacity, 0);
    EXPECT_TRUE(sameImage(*renderClean(session, input), input));
    setPercent(kLayerOpacity, 100);
    session.params().setLayer(kCustomLayer, LayerChoice::None);
    EXPECT_TRUE(sameImage(*renderClean(session, input), input));
    // One the host will not hand out is no layer either, never the last
    // render's.
    session.params().setLayerImage(kCustomLayer, layer);
    ASSERT_FALSE(sameImage(*renderClean(session, input), input));
    session.effect().injection().failCheckout(kCustomLayer);
    World output(W, H, k8Bit);
    EXPECT_COMMAND(session.render(input, output), PF_Err_NONE);
    EXPECT_TRUE(sameImage(output, input));
}

// Random widths still tile the frame. Read from the render alone, without
// the walk above: the columns that slide alike form runs, the r-th run
// slides as strip r's hash says (no strip skipped, repeated or out of
// order), every whole run's width lies within 50 % of the nominal 12
// pixels, and another size seed moves the edges.
TEST_F(SlicerTest, RandomWidthsStillTileTheFrame)
{
    constexpr int W = 96, H = 40, row = 16;
    World input(W, H, k8Bit);
    fillRowAndColumnRamp(input);
    session.params().setSlider(kSlices, 8);
    session.params().setFloatSlider(kOffsetRandom, 20);
    session.params().setCheckbox(kBothDirection, false);
    setPercent(kSizeRandom, 50);
    std::vector<std::vector<int>> edgesBySeed;
    for (int sizeSeed : {0, 2500}) {
        SCOPED_TRACE(::testing::Message() << "size seed " << sizeSeed);
        session.params().setSlider(kSizeSeed, sizeSeed);
        const auto output = renderClean(session, input);
        // The slide of each column, from the red it reads on one row.
        std::vector<double> slide(W);
        for (int x = 0; x < W; ++x)
            slide[x] = output->pixel(x, row).red / 4.0 - row;
        std::vector<int> edges{0};
        for (int x = 1; x < W; ++x)
            if (std::fabs(slide[x] - slide[x - 1]) > 0.5)
                edges.push_back(x);
        edges.push_back(W);
        for (std::size_t r = 0; r + 1 < edges.size(); ++r) {
            const double want = nrand(float(r), 2.0f) * 0.2 * W;
            EXPECT_NEAR(slide[edges[r]], want, 0.4) << "run " << r << " from column " << edges[r];
            if (r + 2 < edges.size()) {
                EXPECT_GE(edges[r + 1] - edges[r], 6 - 1) << "run " << r;
                EXPECT_LE(edges[r + 1] - edges[r], 18 + 1) << "run " << r;
            }
        }
        edgesBySeed.push_back(edges);
    }
    EXPECT_NE(edgesBySeed[0], edgesBySeed[1]);
}

// The custom layer goes over the input as premultiplied colour: over a
// transparent or translucent input it keeps its own colour (grey 60 at
// "Layer Opacity" 50 % over nothing is grey 60 at half alpha), and a
// transparent layer leaves the input as it is. One slice, with a layer seed
// whose hash picks it.
TEST_F(SlicerTest, TheCustomLayerGoesOverTheInput)
{
    constexpr int W = 16, H = 8;
    int seed = 0;
    while (nrand(0.0f, float(seed) / 10000.0f + 4.0f) < 0.5f)
        ++seed;
    session.params().setSlider(kSlices, 1);
    session.params().setSlider(kLayerSeed, seed);
    const struct {
        PixelValue input;
        PixelValue layer;
        double opacity; // percent
    } cases[] = {
        {{0, 200, 10, 90}, {255, 60, 60, 60}, 50},     {{0, 200, 10, 90}, {255, 60, 60, 60}, 100},
        {{128, 40, 220, 90}, {128, 250, 60, 0}, 100},  {{128, 40, 220, 90}, {255, 250, 60, 0}, 30},
        {{128, 40, 220, 90}, {0, 250, 250, 250}, 100}, {{255, 200, 100, 50}, {255, 60, 60, 60}, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "input " << describePixel(c.input) << ", layer "
                                          << describePixel(c.layer) << " at " << c.opacity << " %");
        World input(W, H, k8Bit), layer(W, H, k8Bit);
        input.fill(c.input);
        layer.fill(c.layer);
        session.params().setLayerImage(kCustomLayer, layer);
        setPercent(kLayerOpacity, c.opacity);
        const double above = c.layer.alpha / 255.0 * c.opacity / 100, below = c.input.alpha / 255.0;
        const double alpha = above + below * (1 - above);
        const auto channel = [&](float l, float i) { return alpha > 0 ? (l * above + i * below * (1 - above)) / alpha / 255 : 0.0; };
        const StraightColour want{channel(c.layer.red, c.input.red), channel(c.layer.green, c.input.green),
                                  channel(c.layer.blue, c.input.blue), alpha};
        const PixelValue expected = hostFromStraight(want, k8Bit);
        const auto output = renderClean(session, input);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_LE(largestDifference(output->pixel(x, y), expected), 1.0)
                    << x << ", " << y << ": " << describePixel(output->pixel(x, y)) << ", not "
                    << describePixel(expected);
    }
}

// What is stored under transparent pixels, of the input or of the custom
// layer, never shows: logos that differ only there render alike, moved,
// with random widths and every edge mode.
TEST_F(SlicerTest, ColourUnderTransparencyNeverShows)
{
    World input(48, 32, k8Bit), hiddenInput(48, 32, k8Bit), layer(40, 24, k8Bit), hiddenLayer(40, 24, k8Bit);
    fillSoftLogo(input, 0);
    fillSoftLogo(hiddenInput, 7);
    fillSoftLogo(layer, 0);
    fillSoftLogo(hiddenLayer, 11);
    session.params().setSlider(kSlices, 6);
    session.params().setAngle(kAngle, 30 << 16);
    session.params().setFloatSlider(kOffsetRandom, 15);
    setPercent(kSizeRandom, 40);
    setPercent(kLayerOpacity, 70);
    for (EdgeType edge : {EdgeNormal, EdgeRepeat, EdgeMirror, EdgeClamp}) {
        SCOPED_TRACE(::testing::Message() << "edge " << edge);
        session.params().setPopup(kEdgeType, edge);
        session.params().setLayerImage(kCustomLayer, layer);
        const auto plain = renderClean(session, input);
        session.params().setLayerImage(kCustomLayer, hiddenLayer);
        EXPECT_TRUE(sameImage(*renderClean(session, hiddenInput), *plain));
    }
}

// A preview is the full render made smaller: slices are cut across the
// full-size frame, no narrower than a full-size pixel, each preview pixel
// takes the slice of the full-size pixel it is keyed on, and slides by as
// much of the picture. Input and full render are shrunk to those keyed
// pixels, and the input is a ramp the preview's linear reads follow
// exactly, with "Edge Type" Clamp, so each preview pixel equals the full
// render's pixel it is keyed on.
TEST_F(SlicerTest, APreviewIsTheFullRenderMadeSmaller)
{
    World input(60, 48, k8Bit);
    fillPreviewRamp(input);
    session.params().setPopup(kEdgeType, EdgeClamp);
    session.params().setFloatSlider(kOffsetRandom, 12);
    const struct {
        int slices;
        int degrees;
        int sizeRandom; // percent
    } cases[] = {{7, 0, 60}, {9, 30, 0}, {500, 0, 0}, {2000, 120, 100}};
    for (const auto &c : cases) {
        session.params().setSlider(kSlices, c.slices);
        session.params().setAngle(kAngle, c.degrees << 16);
        setPercent(kSizeRandom, c.sizeRandom);
        const auto full = renderClean(session, input);
        for (int divisor : {2, 3}) {
            SCOPED_TRACE(::testing::Message() << c.slices << " slices at " << c.degrees << " degrees, size random "
                                              << c.sizeRandom << " %, 1/" << divisor);
            EXPECT_TRUE(sameImage(*renderPreview(session, input, divisor, PreviewShrink::KeptPixel),
                                  *shrinkForPreview(*full, divisor, PreviewShrink::KeptPixel), 2.0));
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
