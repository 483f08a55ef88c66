// The wiggle's noise: the digit table, values per step, the interpolation
// between steps, and times before 0.
#include "effects/filters/transitionpack/PiDigits.hpp"
#include "effects/filters/transitionpack/WiggleNoise.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvyn::TransitionPack {
namespace {

TEST(WiggleNoise, TheTableHoldsTheDigitsOfPi)
{
    const std::string_view digits = piDigits();
    ASSERT_EQ(digits.size(), 10021u);
    EXPECT_EQ(digits.substr(0, 12), "314159265358");
    EXPECT_EQ(digits.substr(10011, 10), "1988578279");
    EXPECT_EQ(digitNoise(174, 6), 110555u);
    EXPECT_EQ(digitNoise(10000, 6), 856672u);
}

TEST(WiggleNoise, DigitsRunningPastTheTableStartAtItsBeginning)
{
    EXPECT_EQ(digitNoise(10015, 6), 578279u); // the last six
    EXPECT_EQ(digitNoise(10016, 6), 314159u);
    EXPECT_EQ(digitNoise(0xFFFFFFFFu, 6), 314159u) << "no wrap of seed + count";
    EXPECT_EQ(digitNoise(0, 0), 0u);
    EXPECT_EQ(digitNoise(0, 10022), 0u);
    EXPECT_EQ(clampDigitCount(0), 1);
    EXPECT_EQ(clampDigitCount(12), 9);
    EXPECT_EQ(clampDigitCount(4), 4);
}

// Rate 0 stays at step 0: x takes seed sin(0) = 0, y seed sin(1 degree)
// x 10000 = 174.
TEST(WiggleNoise, AtRateZeroTheValuesAreStepZerosForEver)
{
    for (double t : {0.0, 3.7, -12.0}) {
        const std::array<double, 2> v = wiggle(t, 2, 10.0, 0.0);
        EXPECT_NEAR(v[0], -3.71682, 1e-9);
        EXPECT_NEAR(v[1], -7.7889, 1e-9);
    }
}

// Every step whose sine is negative reads the table's start: 314159.
TEST(WiggleNoise, StepsOfNegativeSineShareOneValue)
{
    int negative = 0;
    for (std::uint32_t k = 0; k < 360; ++k) {
        if (std::sin(k * 0.017453292519943) * 10000.0 <= -1.0) {
            ++negative;
            EXPECT_NEAR(wiggleValues(k, 1, 1.0)[0], -0.371682, 1e-12) << k;
        }
    }
    EXPECT_EQ(negative, 179);
}

TEST(WiggleNoise, BetweenStepsTheValuesAreInterpolated)
{
    const double rate = 4.0;
    for (double step : {0.0, 5.0, 17.0}) {
        const std::array<double, 2> at = wiggle((step + 0.25) / rate, 2, 3.0, rate);
        const std::array<double, 2> here = wiggleValues(static_cast<std::uint32_t>(step), 2, 3.0);
        const std::array<double, 2> next = wiggleValues(static_cast<std::uint32_t>(step) + 1, 2, 3.0);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(at[i], 0.75 * here[i] + 0.25 * next[i], 1e-12);
    }
}

// Before 0 the steps count down through unsigned indices, and the fraction
// between them stays in 0..1: values stay within the amplitude and change
// continuously through 0.
TEST(WiggleNoise, TimesBeforeZeroWiggleWithinTheAmplitude)
{
    const double amplitude = 5.0, rate = 3.0;
    std::array<double, 2> previous = wiggle(-2.0, 2, amplitude, rate);
    for (double t = -2.0; t <= 1.0; t += 0.01) {
        const std::array<double, 2> v = wiggle(t, 2, amplitude, rate);
        for (int i = 0; i < 2; ++i) {
            ASSERT_LE(std::fabs(v[i]), amplitude) << t;
            ASSERT_LE(std::fabs(v[i] - previous[i]), 2 * amplitude * rate * 0.011) << t;
        }
        previous = v;
    }
    const std::array<double, 2> quarter = wiggle(-0.25 / rate, 1, amplitude, rate);
    EXPECT_NEAR(quarter[0], 0.25 * wiggleValues(0xFFFFFFFFu, 1, amplitude)[0] + 0.75 * wiggleValues(0, 1, amplitude)[0],
                1e-12);
}

} // namespace
} // namespace Orvyn::TransitionPack
