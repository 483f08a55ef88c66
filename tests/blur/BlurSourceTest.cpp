// The generated GLSL, read as text: how many coordinates the vertex shader
// computes and which pairs the fragment shader places itself, the numbers
// it carries, and their form in a process whose locale writes decimal
// commas.
#include "framework/blur/BlurShaderSource.hpp"
#include "framework/blur/GaussianKernel.hpp"

#include <gtest/gtest.h>

#include <locale>
#include <regex>
#include <string>
#include <vector>

namespace Orvyn::testing {
namespace {

std::size_t occurrences(const std::string &text, const std::string &what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// Every match of `pattern`'s first group, as numbers.
std::vector<double> numbersAfter(const std::string &text, const std::string &pattern)
{
    std::vector<double> numbers;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stod((*it)[1].str()));
    return numbers;
}

const std::string kNumber = "([0-9.eE+-]+)";

struct SourceShape {
    int sigma;
    std::size_t pairs;         // R / 2
    std::size_t coordinates;   // 2 min(pairs, 7) + 1
    std::size_t fragmentPairs; // pairs beyond the vertex shader's seven
};

const SourceShape kShapes[] = {
    {1, 2, 5, 0},     // radius 4
    {3, 4, 9, 0},     // radius 8
    {5, 6, 13, 0},    // radius 12
    {6, 7, 15, 0},    // radius 14: every pair in the vertex shader
    {7, 8, 15, 1},    // radius 16: the first pair placed in the fragment shader
    {10, 11, 15, 4},  // radius 22
    {60, 31, 15, 24}, // radius 62
};

TEST(BlurSourceTest, SplitsThePairsBetweenTheStages)
{
    for (const SourceShape &shape : kShapes) {
        SCOPED_TRACE("sigma " + std::to_string(shape.sigma));
        const GaussianKernel kernel = gaussianKernel(blurRadius(shape.sigma));
        ASSERT_EQ(kernel.pairs.size(), shape.pairs);
        const std::string vertex = blurVertexSource(kernel);
        const std::string fragment = blurFragmentSource(kernel, BlurEnding::RawSum);
        const std::string array = "vec2 blurCoordinates[" + std::to_string(shape.coordinates) + "];";

        EXPECT_EQ(vertex.rfind("#version 330\n", 0), 0u);
        EXPECT_EQ(fragment.rfind("#version 330\n", 0), 0u);
        EXPECT_EQ(occurrences(vertex, "out " + array), 1u);
        EXPECT_EQ(occurrences(fragment, "in " + array), 1u);
        EXPECT_EQ(occurrences(vertex, "in vec2 position;"), 1u);
        EXPECT_EQ(occurrences(vertex, "gl_Position = vec4(position, 0.0, 1.0);"), 1u);

        // Every element written once in the vertex shader and read once in
        // the fragment shader, the centre then +/- each pair.
        EXPECT_EQ(occurrences(vertex, "blurCoordinates[0] = input_uv;"), 1u);
        EXPECT_EQ(numbersAfter(vertex, "blurCoordinates\\[[0-9]+\\] = input_uv \\+ singleStepOffset \\* " + kNumber)
                      .size(),
                  shape.coordinates / 2);
        EXPECT_EQ(numbersAfter(vertex, "blurCoordinates\\[[0-9]+\\] = input_uv - singleStepOffset \\* " + kNumber)
                      .size(),
                  shape.coordinates / 2);
        for (std::size_t i = 0; i < shape.coordinates; ++i)
            EXPECT_EQ(occurrences(fragment, "texture(videoTexture, blurCoordinates[" + std::to_string(i) + "])"), 1u)
                << "element " << i;

        // The rest from the centre, with the fragment shader's own step.
        EXPECT_EQ(occurrences(fragment, "texture(videoTexture, blurCoordinates[0] + singlStepOffset * "),
                  shape.fragmentPairs);
        EXPECT_EQ(occurrences(fragment, "texture(videoTexture, blurCoordinates[0] - singlStepOffset * "),
                  shape.fragmentPairs);
        EXPECT_EQ(occurrences(fragment, "vec2 singlStepOffset = vec2(texelOffset.x / viewSize.x, "
                                        "texelOffset.y / viewSize.y);"),
                  shape.fragmentPairs > 0 ? 1u : 0u);
        EXPECT_EQ(occurrences(fragment, "singleStepOffset"), 0u);
        EXPECT_EQ(occurrences(vertex, "singleStepOffset = vec2(texelOffset.x / viewSize.x, texelOffset.y / viewSize.y);"),
                  1u);
        EXPECT_EQ(occurrences(fragment, "texture(videoTexture, "), 2 * shape.pairs + 1);
    }
}

// The numbers written are the kernel to six significant digits: the
// weights add up to 1 and each offset lies between its two taps.
TEST(BlurSourceTest, CarriesTheKernelsNumbers)
{
    for (const int sigma : {1, 5, 10, 20, 60}) {
        SCOPED_TRACE("sigma " + std::to_string(sigma));
        const GaussianKernel kernel = gaussianKernel(blurRadius(sigma));
        const std::string fragment = blurFragmentSource(kernel, BlurEnding::ConvertWhenMultiplierPositive);
        const std::vector<double> weights = numbersAfter(fragment, "\\) \\* " + kNumber + ";");
        ASSERT_EQ(weights.size(), 2 * kernel.pairs.size() + 1);
        double total = 0.0;
        for (double w : weights)
            total += w;
        EXPECT_NEAR(total, 1.0, 1e-5);

        std::vector<double> offsets = numbersAfter(blurVertexSource(kernel), "input_uv \\+ singleStepOffset \\* " + kNumber);
        const std::vector<double> placed = numbersAfter(fragment, "blurCoordinates\\[0\\] \\+ singlStepOffset \\* " + kNumber);
        offsets.insert(offsets.end(), placed.begin(), placed.end());
        ASSERT_EQ(offsets.size(), kernel.pairs.size());
        for (std::size_t j = 0; j < offsets.size(); ++j) {
            EXPECT_GT(offsets[j], double(2 * j + 1)) << "pair " << j;
            EXPECT_LT(offsets[j], double(2 * j + 2)) << "pair " << j;
            EXPECT_NEAR(offsets[j], kernel.pairs[j].offset, 1e-5 * offsets[j]) << "pair " << j;
        }
    }
}

TEST(GlslFloatTest, WritesDefaultFormattingWithAPoint)
{
    EXPECT_EQ(glslFloat(0.5f), "0.5");
    EXPECT_EQ(glslFloat(1.0f), "1");
    EXPECT_EQ(glslFloat(0.123456789f), "0.123457");
    EXPECT_EQ(glslFloat(1.5f / 1024.0f / 16.0f), "9.15527e-05");
    EXPECT_EQ(glslFloat(12.25f), "12.25");
}

// A host whose global locale writes "0,5" must still get "0.5".
class CommaDecimals : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(GlslFloatTest, IgnoresTheProcessLocale)
{
    const GaussianKernel kernel = gaussianKernel(blurRadius(10));
    const std::string vertex = blurVertexSource(kernel);
    const std::string fragment = blurFragmentSource(kernel, BlurEnding::ConvertWhenMultiplierPositive);

    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string commaVertex = blurVertexSource(kernel);
    const std::string commaFragment = blurFragmentSource(kernel, BlurEnding::ConvertWhenMultiplierPositive);
    const std::string half = glslFloat(0.5f);
    const std::string thousands = glslFloat(12345.0f);
    std::locale::global(previous);

    EXPECT_EQ(half, "0.5");
    EXPECT_EQ(thousands, "12345");
    EXPECT_EQ(commaVertex, vertex);
    EXPECT_EQ(commaFragment, fragment);
}

} // namespace
} // namespace Orvyn::testing
