// A host image through the pass-through plug-ins and back, at every depth
// and through both render commands: what comes out is what the CPU model of
// premultiplying into layers as deep as the world and un-premultiplying says, nothing is
// flipped, and nothing outside the images or in their row padding is
// touched.
#include "PassThroughSupport.hpp"

#include <cmath>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;
using Host::WorldOptions;

struct DepthCase {
    Variant variant;
    PF_PixelFormat format;
};

std::string caseName(const DepthCase &c)
{
    std::string name = matchName(c.variant);
    std::erase(name, '_');
    return name + (c.format == PF_PixelFormat_ARGB32 ? "8bit" : c.format == PF_PixelFormat_ARGB64 ? "16bit" : "Float");
}

void PrintTo(const DepthCase &c, std::ostream *out)
{
    *out << caseName(c);
}

const DepthCase kDepthCases[] = {
    {Variant::Plain, PF_PixelFormat_ARGB32},  {Variant::Depth, PF_PixelFormat_ARGB32},
    {Variant::Deep, PF_PixelFormat_ARGB32},   {Variant::Deep, PF_PixelFormat_ARGB64},
    {Variant::Smart, PF_PixelFormat_ARGB32},  {Variant::Smart, PF_PixelFormat_ARGB64},
    {Variant::Smart, PF_PixelFormat_ARGB128},
};

class RoundTrip : public ::testing::TestWithParam<DepthCase> {
protected:
    PF_PixelFormat format() const { return GetParam().format; }
    std::unique_ptr<Host::Effect> fx = setUpPassThrough(GetParam().variant);
};

// Rows padded beyond their width, odd sizes, no symmetry.
TEST_P(RoundTrip, MatchesTheModelWithPaddedRows)
{
    World input(13, 7, format(), WorldOptions{.rowPaddingPixels = 3});
    World output(13, 7, format(), WorldOptions{.rowPaddingPixels = 5});
    fillTestImage(input);
    EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
    EXPECT_TRUE(matchesModel(input, output));
    EXPECT_TRUE(output.integrityProblems().empty());
}

// The read-back is bounded by both sizes; what lies outside the rendered
// size keeps what the host had there.
TEST_P(RoundTrip, OutputsSmallerAndLargerThanTheInput)
{
    const PixelValue marker = format() == PF_PixelFormat_ARGB128 ? PixelValue{0.5f, 0.25f, 0.125f, 0.75f}
                                                                 : PixelValue{7, 11, 13, 17};
    struct Size {
        int width, height;
    } outputs[] = {{5, 4}, {16, 9}, {5, 9}, {16, 3}};
    for (const Size &size : outputs) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        World input(9, 6, format(), WorldOptions{.rowPaddingPixels = 2});
        World output(size.width, size.height, format(), WorldOptions{.rowPaddingPixels = 1});
        fillTestImage(input, 5);
        output.fill(marker);
        EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
        EXPECT_TRUE(matchesModel(input, output, marker));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, RoundTrip, ::testing::ValuesIn(kDepthCases),
                         [](const auto &info) { return caseName(info.param); });

// Pixels with a known answer at 8 bits, exactly.
TEST(RoundTrip8bit, KnownPixels)
{
    struct Case {
        const char *what;
        PixelValue in, out;
    } cases[] = {
        // Premultiplied (0.25, 0.25, 0.25, 0.5) in the layer reads back as 128s.
        {"half-transparent grey", {128, 128, 128, 128}, {128, 128, 128, 128}},
        {"opaque red", {255, 255, 0, 0}, {255, 255, 0, 0}},
        {"colour under zero alpha", {0, 255, 128, 64}, {0, 0, 0, 0}},
        {"opaque white", {255, 255, 255, 255}, {255, 255, 255, 255}},
        // P = round(200 x 51 / 255) = 40, out = round(255 x 40 / 51) = 200.
        {"alpha 51", {51, 200, 100, 0}, {51, 200, 100, 0}},
        // P = round(255 x 1 / 255) = 1, out = 255; P of 100 is 0.
        {"alpha 1", {1, 255, 100, 0}, {1, 255, 0, 0}},
    };
    auto fx = setUpPassThrough(Variant::Plain);
    World input(static_cast<int>(std::size(cases)), 1, PF_PixelFormat_ARGB32);
    World output(input.width(), 1, PF_PixelFormat_ARGB32);
    for (int x = 0; x < input.width(); ++x)
        input.setPixel(x, 0, cases[x].in);
    EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
    for (int x = 0; x < input.width(); ++x)
        EXPECT_EQ(output.pixel(x, 0), cases[x].out) << cases[x].what;
}

// Every 16-bit level survives: the layers are 16 bits deep, so a ramp of
// all 32769 values comes back within one of itself, as colour over opaque
// alpha and as alpha under white. Nothing leaves above the host's maximum.
TEST(RoundTrip16bit, EveryLevelComesBack)
{
    auto fx = setUpPassThrough(Variant::Deep);
    constexpr int kWidth = 257;
    constexpr int kLevels = 32769;
    constexpr int kRows = (kLevels + kWidth - 1) / kWidth;
    World input(kWidth, 2 * kRows, PF_PixelFormat_ARGB64);
    World output(kWidth, 2 * kRows, PF_PixelFormat_ARGB64);
    for (int i = 0; i < kWidth * kRows; ++i) {
        const float level = static_cast<float>(std::min(i, kLevels - 1));
        // Red rises, green falls, blue follows alpha's ramp below.
        input.setPixel(i % kWidth, i / kWidth, PixelValue{32768, level, 32768 - level, level});
        input.setPixel(i % kWidth, kRows + i / kWidth, PixelValue{level, 32768, 32768, 32768});
    }
    EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
    int wrong = 0;
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const PixelValue in = input.pixel(x, y);
            const PixelValue out = output.pixel(x, y);
            const bool transparent = in.alpha == 0;
            const PixelValue want = transparent ? PixelValue{} : in;
            if (largestDifference(out, want) > 1.0 && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): got (" << out.alpha << ", " << out.red << ", "
                              << out.green << ", " << out.blue << "), sent (" << in.alpha << ", " << in.red << ", "
                              << in.green << ", " << in.blue << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(output.pixel(kWidth - 1, kRows - 1), (PixelValue{32768, 32768, 0, 32768}));
}

// Deep output never exceeds the host's 16-bit maximum, and opaque pixels
// come back within one step.
TEST(RoundTrip16bit, StaysWithinTheHostsRange)
{
    auto fx = setUpPassThrough(Variant::Deep);
    World input(64, 4, PF_PixelFormat_ARGB64);
    World output(64, 4, PF_PixelFormat_ARGB64);
    for (int x = 0; x < 64; ++x) {
        const float level = static_cast<float>(x == 63 ? 32768 : x * 512);
        input.setPixel(x, 0, PixelValue{32768, level, 32768, 0});
        input.setPixel(x, 1, PixelValue{32768, 32768 - level, level, level});
        input.setPixel(x, 2, PixelValue{level, 32768, 16384, level});
        input.setPixel(x, 3, PixelValue{32768, 32768, 32768, 32768});
    }
    EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 64; ++x) {
            const PixelValue in = input.pixel(x, y);
            const PixelValue out = output.pixel(x, y);
            for (float c : {out.alpha, out.red, out.green, out.blue})
                ASSERT_LE(c, 32768.0f) << "pixel (" << x << ", " << y << ")";
            EXPECT_NEAR(out.alpha, in.alpha, 1.0) << "pixel (" << x << ", " << y << ")";
            if (in.alpha == 32768) {
                EXPECT_NEAR(out.red, in.red, 1.0) << "pixel (" << x << ", " << y << ")";
                EXPECT_NEAR(out.green, in.green, 1.0) << "pixel (" << x << ", " << y << ")";
                EXPECT_NEAR(out.blue, in.blue, 1.0) << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(output.pixel(0, 3), (PixelValue{32768, 32768, 32768, 32768}));
}

// Float output keeps float values: brighter than 1, finer than 1/255, and
// alpha above 1, each within float rounding of what went in.
TEST(RoundTripFloat, KeepsFloatPrecision)
{
    auto fx = setUpPassThrough(Variant::Smart);
    const PixelValue pixels[] = {
        {1.0f, 2.5f, 1.0001f, 17.25f},
        {1.0f, 1e-4f, 0.5f / 255.0f, 3e-7f},
        {0.5f, 3.0f, 0.001f, 0.2f},
        {2.0f, 0.25f, 1.5f, 1e-3f},
        {1e-3f, 0.75f, 4.0f, 1e-5f},
    };
    World input(static_cast<int>(std::size(pixels)), 1, PF_PixelFormat_ARGB128);
    World output(input.width(), 1, PF_PixelFormat_ARGB128);
    for (int x = 0; x < input.width(); ++x)
        input.setPixel(x, 0, pixels[x]);
    EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
    for (int x = 0; x < input.width(); ++x) {
        const PixelValue in = pixels[x];
        const PixelValue out = output.pixel(x, 0);
        const float sent[] = {in.alpha, in.red, in.green, in.blue};
        const float got[] = {out.alpha, out.red, out.green, out.blue};
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(got[c], sent[c], 4e-7 * std::fabs(sent[c]) + 1e-12) << "pixel " << x << " channel " << c;
    }
}

// The same input through RENDER and through SMART_RENDER gives the same
// output.
TEST(RoundTripPaths, RenderAndSmartRenderAgree)
{
    auto plain = setUpPassThrough(Variant::Deep);
    auto smart = setUpPassThrough(Variant::Smart);
    for (PF_PixelFormat format : {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64}) {
        SCOPED_TRACE(describe(format));
        World input(11, 5, format);
        World viaRender(11, 5, format);
        World viaSmart(11, 5, format);
        fillTestImage(input, 9);
        EXPECT_RENDER(renderThrough(*plain, input, viaRender), PF_Err_NONE);
        EXPECT_RENDER(renderThrough(*smart, input, viaSmart), PF_Err_NONE);
        const Host::WorldDifference difference = Host::compareWorlds(viaRender, viaSmart);
        EXPECT_TRUE(difference.within(0)) << "first at (" << difference.firstX << ", " << difference.firstY << ")";
    }
}

} // namespace
} // namespace Orvyn::Testing
