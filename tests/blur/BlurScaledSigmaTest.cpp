// A sigma drawn on coarser texels, as a preview's map is: the sigma and
// reach it gives, and when it asks for a new program (its passes are held
// against the CPU's Gaussian with the others, in BlurRenderTest). The blur
// then reaches as many layer pixels as the full render's.
#include "BlurTextures.hpp"

#include "framework/blur/GaussianKernel.hpp"
#include "framework/blur/SeparableGaussianBlur.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Orvyn::testing {
namespace {

struct ScaledRow {
    double sigma;
    double scale;
    double scaledSigma; // of the weights
    int radius;
};

// The reach is the whole sigma's times the scale, to the nearest texel:
// sigma 3 reaches 8 texels, so 4 at a half, 2.67 (3) at a third and 2 at a
// quarter, where sigma 1 on its own texels would reach 4.
TEST(ScaledBlurRadiusTest, ScalesTheWholeSigmasBlur)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ScaledRow rows[] = {
        {3, 0.5, 1.5, 4},      {3, 1.0 / 3, 1.0, 3},     {3, 0.25, 0.75, 2}, {3, 0.75, 2.25, 6},
        {1, 0.5, 0.5, 2},      {1, 0.25, 0.25, 1},       {2, 0.5, 1.0, 3},   {10, 0.25, 2.5, 6},
        {2.4, 0.5, 1.0, 3},    // rounded to 2 first, as at full size
        {0.4, 0.5, 0.0, 0},    // nothing to blur at full size either
        {3, 1.0, 3.0, 8},      {3, 2.0, 3.0, 8},        {3, 0.0, 3.0, 8},   {3, nan, 3.0, 8}, // scale 1
        {1000, 0.5, 30.0, 31}, // bounded first
    };
    for (const ScaledRow &row : rows) {
        const std::string label = "sigma " + std::to_string(row.sigma) + ", scale " + std::to_string(row.scale);
        const BlurRadius got = scaledBlurRadius(row.sigma, row.scale);
        EXPECT_DOUBLE_EQ(got.roundedSigma, row.scaledSigma) << label;
        EXPECT_EQ(got.radius, row.radius) << label;
    }
}

// An odd reach pairs its last tap with nothing: the pair sits on that tap
// with its weight alone, so the kernel reads as its taps.
TEST(ScaledBlurRadiusTest, AnOddReachReadsItsLastTapAlone)
{
    const BlurRadius rule = scaledBlurRadius(3, 1.0 / 3);
    ASSERT_EQ(rule.radius, 3);
    const std::vector<double> w = referenceWeights(rule.roundedSigma, rule.radius);
    const GaussianKernel kernel = gaussianKernel(rule);
    ASSERT_EQ(kernel.pairs.size(), 2u);
    EXPECT_NEAR(kernel.centre, w[0], 1e-6);
    EXPECT_NEAR(kernel.pairs[0].weight, w[1] + w[2], 1e-6);
    EXPECT_FLOAT_EQ(kernel.pairs[1].offset, 3.0f);
    EXPECT_NEAR(kernel.pairs[1].weight, w[3], 1e-6);
}

using ScaledSigmaGlTest = GlFixture;

TEST_F(ScaledSigmaGlTest, RebuildsWhenTheScaledBlurChanges)
{
    SeparableGaussianBlur blur(BlurEnding::RawSum);
    blur.setScaledSigma(2.0, 1.0); // the sigma a blur starts at: nothing new
    EXPECT_EQ(blur.radius(), 6);

    BlurRig rig(16, 16);
    const FloatImage image = randomImage(16, 16, 5);
    rig.run(blur, image, 1.0f);
    struct Step {
        double sigma;
        double scale;
        bool rebuilds;
    };
    const Step steps[] = {
        {2.0, 1.0, false}, {3.0, 0.5, true}, {3.2, 0.5, false}, // still 3 at a half
        {3.0, 0.25, true}, {2.0, 1.0, true},
    };
    for (const Step &step : steps) {
        blur.setScaledSigma(step.sigma, step.scale);
        EXPECT_EQ(blur.rebuildPending(), step.rebuilds) << "sigma " << step.sigma << ", scale " << step.scale;
        rig.run(blur, image, 1.0f);
    }
}

} // namespace
} // namespace Orvyn::testing
