// The generated program of "QX Skin Retouch" on its own: taps per blur
// size, a text that grows with the blur size and not its square, the
// uniforms that go with it, and that its text does not depend on the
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
        const std::string source = skinRetouchFragmentSource(c.size);
        EXPECT_EQ(occurrences(source, "tap(at.x + "), c.taps) << "size " << c.size;
        EXPECT_EQ(occurrences(source, "for (int j = -blurRadius; j <= blurRadius; ++j)"), c.taps > 0 ? 1u : 0u)
            << "size " << c.size;
    }
    const std::string nine = skinRetouchFragmentSource(9);
    EXPECT_NE(nine.find("tap(at.x + -4, y, c.rgb, "), std::string::npos);
    EXPECT_NE(nine.find("tap(at.x + 4, y, c.rgb, "), std::string::npos);
    EXPECT_NE(skinRetouchFragmentSource(0).find("return c.rgb;"), std::string::npos);

    // From 3 x 3 to 29 x 29 taps the text grows about as 29 / 3 would have
    // it; by the square it would grow about as 841 / 9.
    const double none = static_cast<double>(skinRetouchFragmentSource(0).size());
    const double small = static_cast<double>(skinRetouchFragmentSource(3).size()) - none;
    const double large = static_cast<double>(skinRetouchFragmentSource(30).size()) - none;
    EXPECT_LT(large / small, 29.0 / 3.0 * 1.5) << "the blur's text grows faster than its size";
}

// Each program is given its rows' reach and the spatial weight of each row
// distance, the same Gaussian its columns are written with.
TEST(SkinRetouchSource, TheRowsUniformsFollowTheBlurSize)
{
    const struct {
        float size;
        int radius;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {9, 4}, {10, 4}, {30, 14}, {300, 14}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size);
        const BlurUniforms uniforms = blurUniforms(c.size);
        EXPECT_EQ(uniforms.radius, c.radius);
        for (int d = 0; d <= kMaxBlurRadius; ++d) {
            const double expected = d <= c.radius && c.size >= 1 ? 0.39894 * std::exp(-0.5 * d * d / 100.0) / 10.0 : 0.0;
            EXPECT_FLOAT_EQ(uniforms.spatialWeight[static_cast<std::size_t>(d)], static_cast<float>(expected))
                << "row distance " << d;
        }
    }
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
