// The generated program of "QX Skin Retouch" on its own: taps per blur
// size, the numbers it holds, and that its text does not depend on the
// process's locale.
#include "effects/filters/skinretouch/SkinRetouchSource.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace Orvyn::SkinRetouch {
namespace {

std::size_t occurrences(const std::string &text, const std::string &what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(SkinRetouchSource, TapsPerAxisFollowTheBlurSize)
{
    const struct {
        float size;
        int taps;
    } cases[] = {{0, 0}, {0.9f, 0}, {1, 1}, {2, 1}, {3, 3}, {9, 9}, {10, 9}, {29.5f, 29},
                 {30, 29}, {300, 29}, {-4, 0}, {NAN, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(blurTapsPerAxis(c.size), c.taps) << "size " << c.size;
}

TEST(SkinRetouchSource, TheProgramHoldsOneTapPerOffsetAndTheCentreNormaliser)
{
    const std::string nine = skinRetouchFragmentSource(9);
    EXPECT_EQ(occurrences(nine, "n = inputAt(at + ivec2("), 81u);
    EXPECT_NE(nine.find("const float bZ = 0.250664;"), std::string::npos);
    EXPECT_NE(nine.find("#define BSIGMA 0.1\n"), std::string::npos);
    EXPECT_NE(nine.find("ivec2(-4, 4)"), std::string::npos);

    const std::string none = skinRetouchFragmentSource(0);
    EXPECT_EQ(occurrences(none, "inputAt(at"), 0u);
    EXPECT_NE(none.find("return c.rgb;"), std::string::npos);
}

TEST(SkinRetouchSource, SpatialWeightsAreTheSigmaTenGaussian)
{
    const std::vector<double> w = spatialWeights(5);
    ASSERT_EQ(w.size(), 5u);
    for (int i = 0; i <= 2; ++i) {
        const double expected = 0.39894 * std::exp(-0.5 * i * i / 100.0) / 10.0;
        EXPECT_DOUBLE_EQ(w[2 + i], expected);
        EXPECT_DOUBLE_EQ(w[2 - i], expected);
    }
}

// A host running in a locale with a decimal comma gets the same text. The
// project's set-up generates de_DE.UTF-8 for this; without it the test
// could not tell, so it fails rather than pass unseen.
TEST(SkinRetouchSource, TheTextIsTheSameInAnyLocale)
{
    const std::string classic = skinRetouchFragmentSource(7);
    const char *const name = "de_DE.UTF-8";
    std::locale comma;
    try {
        comma = std::locale(name);
    } catch (const std::runtime_error &) {
        FAIL() << "no locale " << name << " on this machine: scripts/setup generates it";
    }
    const std::locale previous = std::locale::global(comma);
    ASSERT_NE(std::setlocale(LC_ALL, name), nullptr);
    // The process really writes numbers with a comma now, in C and C++.
    char printed[16];
    std::snprintf(printed, sizeof printed, "%g", 0.25);
    EXPECT_STREQ(printed, "0,25");
    std::ostringstream streamed;
    streamed << 0.25;
    EXPECT_EQ(streamed.str(), "0,25");

    EXPECT_EQ(skinRetouchFragmentSource(7), classic);
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace Orvyn::SkinRetouch
