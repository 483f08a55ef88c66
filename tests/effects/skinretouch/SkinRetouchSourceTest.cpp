// The generated program of "QX Skin Retouch" on its own: taps per blur
// size, a text that grows with the blur size and not its square, the
// uniforms that go with it, and that its text does not depend on the
// process's locale.
#include "effects/filters/skinretouch/SkinRetouchSource.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// The program writes out one row of taps and loops over the rows, so its
// text grows with the blur size, not with its square: the largest blur
// (29 x 29 taps) once took seconds to compile on a software rasteriser.
TEST(SkinRetouchSource, TheProgramWritesOutOneRowOfTaps)
{
    const struct {
        float size;
        std::size_t taps;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 3}, {9, 9}, {10, 9}, {30, 29}, {300, 29}};
    for (const auto &c : cases) {
        const std::string source = skinRetouchFragmentSource(c.size, 1);
        EXPECT_EQ(occurrences(source, "tap(at.x + "), c.taps) << "size " << c.size;
        EXPECT_EQ(occurrences(source, "for (int j = -blurRadius; j <= blurRadius; ++j)"), c.taps > 0 ? 1u : 0u)
            << "size " << c.size;
    }
    const std::string nine = skinRetouchFragmentSource(9, 1);
    EXPECT_NE(nine.find("tap(at.x + -4, y, c.rgb, "), std::string::npos);
    EXPECT_NE(nine.find("tap(at.x + 4, y, c.rgb, "), std::string::npos);
    EXPECT_NE(skinRetouchFragmentSource(0, 1).find("return c.rgb;"), std::string::npos);

    // From 3 x 3 to 29 x 29 taps the text grows about as 29 / 3 would have
    // it; by the square it would grow about as 841 / 9.
    const double none = static_cast<double>(skinRetouchFragmentSource(0, 1).size());
    const double small = static_cast<double>(skinRetouchFragmentSource(3, 1).size()) - none;
    const double large = static_cast<double>(skinRetouchFragmentSource(30, 1).size()) - none;
    EXPECT_LT(large / small, 29.0 / 3.0 * 1.5) << "the blur's text grows faster than its size";
}

// Each program is given its rows' reach and the spatial weight of each row
// distance, the same Gaussian its columns are written with. A preview's
// rows reach as far as the full render's reach holds whole preview pixels
// and weigh as the Gaussian at their full-size distance.
TEST(SkinRetouchSource, TheRowsUniformsFollowTheBlurSizeAndDivisor)
{
    const struct {
        float size;
        int divisor;
        int radius;
    } cases[] = {{0, 1, 0},  {2, 1, 0},  {3, 1, 1},  {9, 1, 4},  {10, 1, 4}, {30, 1, 14}, {300, 1, 14},
                 {0, 2, 0},  {3, 2, 0},  {9, 2, 2},  {20, 2, 4}, {30, 2, 7},  {9, 3, 1},   {20, 3, 3},
                 {30, 3, 4}, {20, 4, 2}, {30, 4, 3}, {5, 4, 0},  {30, 16, 0}, {30, 0, 14}, {30, -2, 14}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " at 1/" << c.divisor);
        EXPECT_EQ(blurRadius(c.size, c.divisor), c.radius);
        const BlurUniforms uniforms = blurUniforms(c.size, c.divisor);
        EXPECT_EQ(uniforms.radius, c.radius);
        const int divisor = std::max(c.divisor, 1);
        for (int d = 0; d <= kMaxBlurRadius; ++d) {
            const double fullSize = double(d) * divisor;
            const double expected =
                d <= c.radius && c.size >= 1 ? 0.39894 * std::exp(-0.5 * fullSize * fullSize / 100.0) / 10.0 : 0.0;
            EXPECT_FLOAT_EQ(uniforms.spatialWeight[static_cast<std::size_t>(d)], static_cast<float>(expected))
                << "row distance " << d;
        }
    }
}

// A preview's program writes out its own row of taps: as many as its reach
// holds, each column weighed at its full-size distance (log2 of the
// Gaussian's ratio to the centre's, -0.5 x (4 x 2)^2 / 100 / ln 2 for the
// column 4 away at 1/2).
TEST(SkinRetouchSource, APreviewsProgramWritesOutItsOwnRowOfTaps)
{
    const struct {
        float size;
        int divisor;
        std::size_t taps;
    } cases[] = {{20, 2, 9}, {20, 3, 7}, {20, 4, 5}, {30, 4, 7}, {9, 4, 3}, {5, 4, 0}, {30, 16, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(occurrences(skinRetouchFragmentSource(c.size, c.divisor), "tap(at.x + "), c.taps)
            << "size " << c.size << " at 1/" << c.divisor;
    const std::string half = skinRetouchFragmentSource(20, 2);
    const std::size_t at = half.find("tap(at.x + 4, y, c.rgb, ");
    ASSERT_NE(at, std::string::npos);
    const double exponent = std::stod(half.substr(at + std::string("tap(at.x + 4, y, c.rgb, ").size()));
    EXPECT_NEAR(exponent, -0.5 * 64 / 100 / std::log(2.0), 1e-5);
}

TEST(SkinRetouchSource, SpatialWeightsAreTheSigmaTenGaussian)
{
    for (int i = 0; i <= 14; ++i) {
        const double expected = 0.39894 * std::exp(-0.5 * i * i / 100.0) / 10.0;
        EXPECT_DOUBLE_EQ(spatialWeight(i), expected);
        EXPECT_DOUBLE_EQ(spatialWeight(-i), expected);
    }
}

// A host running in a locale with a decimal comma gets the same text. The
// project's set-up generates de_DE.UTF-8 for this; without it the test
// could not tell, so it fails rather than pass unseen.
TEST(SkinRetouchSource, TheTextIsTheSameInAnyLocale)
{
    const std::string classic = skinRetouchFragmentSource(7, 1);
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

    EXPECT_EQ(skinRetouchFragmentSource(7, 1), classic);
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace Orvyn::SkinRetouch
