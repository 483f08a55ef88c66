// The blur's reach and weights: the radius rule at the sigmas its users
// pass, how sigma is rounded and bounded, weights that are the normalised
// Gaussian, and pairs of taps merged into one linearly filtered sample
// that reads the same as the two taps.
#include "BlurReference.hpp"

#include "framework/blur/GaussianKernel.hpp"
#include "framework/blur/SeparableGaussianBlur.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvyn::testing {
namespace {

struct RadiusRow {
    double sigma;
    double rounded;
    int radius;
};

TEST(BlurRadiusTest, FollowsTheRuleAtTheSigmasInUse)
{
    const RadiusRow rows[] = {
        {1, 1, 4}, {2, 2, 6}, {3, 3, 8}, {5, 5, 12}, {10, 10, 22}, {20, 20, 36}, {40, 40, 54}, {60, 60, 62},
    };
    for (const RadiusRow &row : rows) {
        const BlurRadius got = blurRadius(row.sigma);
        EXPECT_EQ(got.roundedSigma, row.rounded) << "sigma " << row.sigma;
        EXPECT_EQ(got.radius, row.radius) << "sigma " << row.sigma;
    }
}

TEST(BlurRadiusTest, RoundsHalfAwayFromZeroAndBoundsTheSigma)
{
    const RadiusRow rows[] = {
        {2.4, 2, 6},   {2.5, 3, 8},   {2.6, 3, 8}, // halves go up, not to even
        {0.4, 0, 0},   {0.5, 1, 4},                // below a half: nothing to blur
        {-3.0, 0, 0},  {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {60.4, 60, 62}, {1000.0, 60, 62}, {1e300, 60, 62}, // beyond where the rule holds
    };
    for (const RadiusRow &row : rows) {
        const BlurRadius got = blurRadius(row.sigma);
        EXPECT_EQ(got.roundedSigma, row.rounded) << "sigma " << row.sigma;
        EXPECT_EQ(got.radius, row.radius) << "sigma " << row.sigma;
    }
}

// The reach ends where the normalised Gaussian g(i) = exp(-i^2/2s^2) /
// sqrt(2 pi s^2) falls below 1/256, rounded up to even: g is still at least
// 1/256 one texel inside the radius and below it one texel beyond.
TEST(BlurRadiusTest, EndsWhereTheGaussianFallsBelowOneIn256ForEverySigma)
{
    const auto g = [](double i, double s) { return std::exp(-i * i / (2 * s * s)) / std::sqrt(2 * M_PI * s * s); };
    int previous = 0;
    for (int s = 1; s <= 60; ++s) {
        const int radius = blurRadius(s).radius;
        EXPECT_EQ(radius % 2, 0) << "sigma " << s;
        EXPECT_GE(radius, previous) << "sigma " << s;
        EXPECT_GE(g(radius - 1, s), 1.0 / 256) << "sigma " << s;
        EXPECT_LT(g(radius + 1, s), 1.0 / 256) << "sigma " << s;
        previous = radius;
    }
}

TEST(GaussianWeightsTest, AreTheGaussianNormalisedOverTheWholeReach)
{
    for (const int sigma : {1, 2, 5, 10, 33, 60}) {
        const int radius = blurRadius(sigma).radius;
        const std::vector<float> got = gaussianWeights(sigma, radius);
        const std::vector<double> want = referenceWeights(sigma, radius);
        ASSERT_EQ(got.size(), want.size());
        double total = got[0];
        for (int i = 0; i <= radius; ++i) {
            EXPECT_NEAR(got[i], want[i], 1e-6 * want[0]) << "sigma " << sigma << ", tap " << i;
            if (i > 0)
                total += 2.0 * got[i];
        }
        EXPECT_NEAR(total, 1.0, 1e-6) << "sigma " << sigma;
    }
    EXPECT_EQ(gaussianWeights(0, 0), std::vector<float>{1.0f});
}

// A linearly filtered read at the pair's offset between texels 2j+1 and
// 2j+2, times the pair's weight, gives exactly the two taps' sum.
TEST(GaussianKernelTest, MergedPairsReadLikeTheirTwoTaps)
{
    for (const int sigma : {1, 4, 10, 60}) {
        const BlurRadius rule = blurRadius(sigma);
        const std::vector<double> w = referenceWeights(sigma, rule.radius);
        const GaussianKernel kernel = gaussianKernel(rule);
        ASSERT_EQ(kernel.pairs.size(), static_cast<std::size_t>(rule.radius / 2)) << "sigma " << sigma;
        EXPECT_NEAR(kernel.centre, w[0], 1e-6);
        for (std::size_t j = 0; j < kernel.pairs.size(); ++j) {
            const KernelPair &pair = kernel.pairs[j];
            const double nearTap = w[2 * j + 1];
            const double farTap = w[2 * j + 2];
            ASSERT_GT(pair.offset, double(2 * j + 1)) << "sigma " << sigma << ", pair " << j;
            ASSERT_LT(pair.offset, double(2 * j + 2)) << "sigma " << sigma << ", pair " << j;
            // An image that is v(x) = x along the blur reads back as the
            // weighted positions.
            const double fraction = pair.offset - double(2 * j + 1);
            EXPECT_NEAR(pair.weight * (1.0 - fraction), nearTap, 1e-6) << "sigma " << sigma << ", pair " << j;
            EXPECT_NEAR(pair.weight * fraction, farTap, 1e-6) << "sigma " << sigma << ", pair " << j;
        }
    }
}

// A fresh blur is at sigma 2 with the radius the rule gives for 2, so that
// a first render at sigma 2 matches one that came to 2 from elsewhere.
TEST(SeparableGaussianBlurStateTest, StartsAtSigmaTwoWithItsOwnRadius)
{
    SeparableGaussianBlur blur(BlurEnding::RawSum);
    EXPECT_EQ(blur.roundedSigma(), 2.0);
    EXPECT_EQ(blur.radius(), 6);
    EXPECT_TRUE(blur.rebuildPending());
    EXPECT_EQ(blur.programsMade(), 0);
    EXPECT_EQ(blur.viewSize().x, 0.0);
    EXPECT_EQ(blur.viewSize().y, 0.0);

    blur.setSigma(2.3); // still 2: nothing to recompute
    EXPECT_EQ(blur.radius(), 6);
    blur.setSigma(10.0);
    EXPECT_EQ(blur.roundedSigma(), 10.0);
    EXPECT_EQ(blur.radius(), 22);
}

} // namespace
} // namespace Orvyn::testing
