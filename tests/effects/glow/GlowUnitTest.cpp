// Glow's CPU parts: the blur levels' radius rule and weights, the sources
// generated from them, the pyramid's level counts and sizes, the level
// weights and the blend modes' table.
#include "effects/filters/glow/BlendModes.hpp"
#include "effects/filters/glow/GlowBlurLevel.hpp"
#include "effects/filters/glow/GlowBlurSource.hpp"
#include "effects/filters/glow/GlowShaders.hpp"
#include "effects/filters/glow/LevelWeights.hpp"
#include "effects/filters/glow/PyramidLayout.hpp"
#include "framework/blur/GaussianKernel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Orvyn::Glow {
namespace {

std::size_t occurrences(const std::string &text, const std::string &what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// ---- Blur levels ----------------------------------------------------------

// The reach ends where the normalised Gaussian falls to 1/256, rounded up
// to even; a sigma that rounds to the same integer keeps the program.
TEST(GlowBlurLevelTest, TheRadiusFollowsTheRoundedSigma)
{
    GlowBlurLevel level(true);
    EXPECT_EQ(level.radius(), 6); // sigma 2 to begin with
    struct Step {
        double sigma;
        int radius;
        bool rebuilds;
    };
    const Step steps[] = {{3, 8, true},  {3.4, 8, false}, {4, 10, true}, {5, 12, true},
                          {6, 14, true}, {7, 16, true},   {6.6, 16, false}, {1, 4, true}};
    for (const Step &s : steps) {
        const double before = level.roundedSigma();
        level.setSigma(s.sigma);
        EXPECT_EQ(level.radius(), s.radius) << "sigma " << s.sigma;
        EXPECT_EQ(level.roundedSigma() != before, s.rebuilds) << "sigma " << s.sigma;
        EXPECT_TRUE(level.rebuildPending());
    }
}

// Weights from the definition in double against the level's: each within
// float rounding, their sum one, and the pairs reading both taps at once.
TEST(GlowBlurLevelTest, WeightsAreTheNormalisedGaussianAndPairsMergeThem)
{
    for (int sigma = 3; sigma <= 7; ++sigma) {
        SCOPED_TRACE("sigma " + std::to_string(sigma));
        const int radius = blurRadius(sigma).radius;
        const std::vector<float> weights = glowBlurWeights(sigma, radius);
        ASSERT_EQ(weights.size(), static_cast<std::size_t>(radius) + 1);

        double total = 0;
        for (int i = -radius; i <= radius; ++i)
            total += std::exp(-double(i) * i / (2.0 * sigma * sigma));
        double sum = 0;
        for (int i = 0; i <= radius; ++i) {
            const double want = std::exp(-double(i) * i / (2.0 * sigma * sigma)) / total;
            EXPECT_NEAR(weights[i], want, 5e-7 * want) << "tap " << i;
            sum += i == 0 ? weights[i] : 2.0 * weights[i];
        }
        EXPECT_NEAR(sum, 1.0, 1e-6);

        const GaussianKernel kernel = glowBlurKernel(blurRadius(sigma));
        ASSERT_EQ(kernel.pairs.size(), static_cast<std::size_t>(radius / 2));
        double merged = kernel.centre;
        for (std::size_t k = 0; k < kernel.pairs.size(); ++k) {
            const double w1 = weights[2 * k + 1];
            const double w2 = weights[2 * k + 2];
            EXPECT_NEAR(kernel.pairs[k].weight, w1 + w2, 1e-7);
            EXPECT_NEAR(kernel.pairs[k].offset, ((2 * k + 1) * w1 + (2 * k + 2) * w2) / (w1 + w2), 1e-5);
            EXPECT_GT(kernel.pairs[k].offset, 2 * k + 1.0);
            EXPECT_LT(kernel.pairs[k].offset, 2 * k + 2.0);
            merged += 2.0 * kernel.pairs[k].weight;
        }
        EXPECT_NEAR(merged, 1.0, 1e-6);
    }
}

// Sigma 3 to 7: 4 to 8 pairs, at most seven of them placed by the vertex
// shader (15 coordinates), the eighth of sigma 7 in the fragment shader;
// every sample through readTexture, premultiplied and thresholded only
// where the first level reads the input.
TEST(GlowBlurLevelTest, SourcesSplitThePairsAndHookEverySample)
{
    struct Shape {
        int sigma;
        std::size_t coordinates, fragmentPairs;
    };
    for (const Shape &s : {Shape{3, 9, 0}, Shape{4, 11, 0}, Shape{5, 13, 0}, Shape{6, 15, 0}, Shape{7, 15, 1}}) {
        SCOPED_TRACE("sigma " + std::to_string(s.sigma));
        const GaussianKernel kernel = glowBlurKernel(blurRadius(s.sigma));
        const std::string vertex = glowBlurVertexSource(kernel);
        const std::string count = "blurCoordinates[" + std::to_string(s.coordinates) + "]";
        EXPECT_EQ(occurrences(vertex, "out vec2 " + count), 1u);
        for (const LevelRead read : {LevelRead::ThresholdedInput, LevelRead::HalvedLevel, LevelRead::SameSize}) {
            const bool threshold = read == LevelRead::ThresholdedInput;
            const bool centreFetched = read != LevelRead::HalvedLevel;
            const std::string fragment = glowBlurFragmentSource(kernel, read);
            EXPECT_EQ(occurrences(fragment, "in vec2 " + count), 1u);
            // The centre tap reads blurCoordinates[0] only where it is not one
            // fetch of the texel under the fragment.
            EXPECT_EQ(occurrences(fragment, "sum += readTexture(videoTexture, blurCoordinates["),
                      s.coordinates + 2 * s.fragmentPairs - (centreFetched ? 1 : 0));
            EXPECT_EQ(occurrences(fragment, "ivec2(gl_FragCoord.xy)"), centreFetched ? 1u : 0u);
            EXPECT_EQ(occurrences(fragment, "singlStepOffset *"), 2 * s.fragmentPairs);
            EXPECT_EQ(occurrences(fragment, "uniform float threshold;"), 1u);
            EXPECT_EQ(occurrences(fragment, "smoothstep(threshold, threshold + 0.01, v)"), threshold ? 1u : 0u);
            EXPECT_EQ(occurrences(fragment, "premultipliedLinear(tex, coordinate, ivec2(texelOffset), 1.0)"), threshold ? 1u : 0u);
            EXPECT_EQ(occurrences(fragment, "uniform float multiplier16bit"), 0u);
            EXPECT_EQ(occurrences(fragment, "colourOut = sum;"), 1u);
        }
    }
}

// ---- Pyramid layout ---------------------------------------------------------

// One level fewer than it takes the longer side to halve down to a pixel.
TEST(PyramidLayoutTest, LevelCountsFollowTheLongerSide)
{
    struct Row {
        int first, last, levels;
    };
    const Row table[] = {{1, 2, 0}, {3, 4, 1}, {5, 8, 2}, {9, 16, 3}, {17, 32, 4}, {33, 4096, 5}};
    for (const Row &row : table) {
        for (int side = row.first; side <= row.last; ++side) {
            EXPECT_EQ(pyramidShape(side, side, 10, 5).levels, row.levels) << side << " x " << side;
            EXPECT_EQ(pyramidShape(side, 1, 10, 5).levels, row.levels) << side << " x 1";
            EXPECT_EQ(pyramidShape(2, side, 10, 5).levels, row.levels) << "2 x " << side;
        }
    }
}

// The definition by logarithms, n = ceil(ln side / ln 2) - 1, agrees with
// the integer form at every size (exactly at the powers of two) and is
// never below 0.
TEST(PyramidLayoutTest, TheLimitIsCeilLog2LessOne)
{
    for (int side = 1; side <= 8192; ++side) {
        const int n = static_cast<int>(std::ceil(std::log(double(side)) / std::log(2.0))) - 1;
        EXPECT_EQ(pyramidShape(side, 1, 10, 5).maxLevels, std::clamp(n, 0, 10)) << side;
        EXPECT_EQ(pyramidShape(1, side, 100, 100).levels, std::max(n, 0)) << side;
    }
}

TEST(PyramidLayoutTest, EmptyImagesAndLimitsBelowZeroHaveNoLevels)
{
    struct Row {
        int width, height, maxLevels, levels;
    };
    for (const Row &r : {Row{0, 0, 10, 5}, Row{0, 100, 10, 5}, Row{100, 0, 10, 5}, Row{-5, 64, 10, 5},
                         Row{64, 64, -1, 5}, Row{64, 64, 10, -3}}) {
        const PyramidShape shape = pyramidShape(r.width, r.height, r.maxLevels, r.levels);
        EXPECT_EQ(shape.levels, 0) << r.width << " x " << r.height << ", " << r.maxLevels << ", " << r.levels;
        EXPECT_GE(shape.maxLevels, 0);
    }
    EXPECT_EQ(pyramidShape(64, 64, 3, 5).levels, 3);
    EXPECT_EQ(pyramidShape(64, 64, 10, 2).levels, 2);
    EXPECT_TRUE(pyramidLevelSizes(64, 64, 0).empty());
}

TEST(PyramidLayoutTest, EachLevelHalvesTheOneBeforeRoundingUp)
{
    struct Chain {
        int width, height;
        std::vector<Vector2d> sizes;
    };
    const Chain chains[] = {
        {3, 100, {{3, 100}, {2, 50}, {1, 25}, {1, 13}, {1, 7}}},
        {1920, 1080, {{1920, 1080}, {960, 540}, {480, 270}, {240, 135}, {120, 68}}},
        {41, 41, {{41, 41}, {21, 21}, {11, 11}, {6, 6}, {3, 3}}},
    };
    for (const Chain &c : chains) {
        const int levels = pyramidShape(c.width, c.height, 10, 5).levels;
        ASSERT_EQ(levels, 5);
        const std::vector<Vector2d> sizes = pyramidLevelSizes(c.width, c.height, levels);
        ASSERT_EQ(sizes.size(), c.sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(sizes[i].x, c.sizes[i].x) << c.width << " x " << c.height << ", level " << i;
            EXPECT_EQ(sizes[i].y, c.sizes[i].y) << c.width << " x " << c.height << ", level " << i;
        }
    }
}

// A preview's levels are the full render's: their count from the full size,
// each at its own size where the preview is as large, otherwise at the
// preview's size with its sigma made smaller by 2^i / divisor.
TEST(PyramidLayoutTest, APreviewHasTheFullRendersLevels)
{
    struct Level {
        double width, height, scale;
    };
    struct Layout {
        int width, height, divisor;
        std::vector<Level> levels;
    };
    const Layout layouts[] = {
        {1920, 1080, 1, {{1920, 1080, 1}, {960, 540, 1}, {480, 270, 1}, {240, 135, 1}, {120, 68, 1}}},
        {960, 540, 2, {{960, 540, 0.5}, {960, 540, 1}, {480, 270, 1}, {240, 135, 1}, {120, 68, 1}}},
        {640, 360, 3, {{640, 360, 1.0 / 3}, {640, 360, 2.0 / 3}, {480, 270, 1}, {240, 135, 1}, {120, 68, 1}}},
        {480, 270, 4, {{480, 270, 0.25}, {480, 270, 0.5}, {480, 270, 1}, {240, 135, 1}, {120, 68, 1}}},
        // 4 x 4 has one level of its own; at a quarter it stands for 16 x 16.
        {4, 4, 4, {{4, 4, 0.25}, {4, 4, 0.5}, {4, 4, 1}}},
        {2, 2, 1, {}},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(std::to_string(layout.width) + " x " + std::to_string(layout.height) + " at 1/" +
                     std::to_string(layout.divisor));
        const std::vector<PyramidLevel> got = pyramidLevels(layout.width, layout.height, 10, 5, layout.divisor);
        ASSERT_EQ(got.size(), layout.levels.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].size.x, layout.levels[i].width) << "level " << i;
            EXPECT_EQ(got[i].size.y, layout.levels[i].height) << "level " << i;
            EXPECT_DOUBLE_EQ(got[i].sigmaScale, layout.levels[i].scale) << "level " << i;
        }
    }
}

// ---- Level weights and blend modes ------------------------------------------

TEST(LevelWeightsTest, FinerLevelsWeighSizeCoarserOnesGainAsSizeFalls)
{
    struct Row {
        int levels;
        double size, intensity;
        std::vector<double> weights;
    };
    const Row rows[] = {
        {5, 0.1, 0.2, {0.02, 0.032, 0.06, 0.104, 0.164}},
        {5, 1.0, 1.0, {1.0, 0.88, 0.84, 0.88, 1.0}},
        {4, 0.5, 3.0, {1.5, 1.5, 1.875, 2.625}},
        {1, 0.3, 2.0, {0.6}},
        {2, 0.0, 1.0, {0.0, 0.5}},
        {3, 0.5, 0.0, {0, 0, 0}},
        {0, 0.5, 1.0, {}},
    };
    for (const Row &r : rows) {
        const std::vector<double> pairs = levelWeights(r.levels, r.size, r.intensity);
        ASSERT_EQ(pairs.size(), 2 * r.weights.size()) << r.levels << " levels";
        for (std::size_t t = 0; t < r.weights.size(); ++t) {
            EXPECT_NEAR(pairs[2 * t], r.weights[t], 3e-6) << r.levels << " levels, size " << r.size << ", level " << t;
            EXPECT_EQ(pairs[2 * t + 1], 0.0);
        }
    }
}

TEST(BlendModesTest, ChoicesOutsideTheListAreTheNearestMode)
{
    struct Row {
        int mode, clamped;
        const char *function;
    };
    for (const Row &r : {Row{-7, 0, "BlendMultiply"}, Row{0, 0, "BlendMultiply"}, Row{1, 1, "BlendAdd"},
                         Row{2, 2, "BlendLighten"}, Row{3, 3, "BlendScreen"}, Row{4, 4, "BlendOverlay"},
                         Row{5, 4, "BlendOverlay"}, Row{1 << 30, 4, "BlendOverlay"}}) {
        EXPECT_EQ(clampBlendMode(r.mode), r.clamped) << r.mode;
        const std::string source = blendLayerFragmentSource(r.mode);
        EXPECT_EQ(occurrences(source, std::string("return ") + r.function + "(base, blend);"), 1u) << r.mode;
    }
}

} // namespace
} // namespace Orvyn::Glow
