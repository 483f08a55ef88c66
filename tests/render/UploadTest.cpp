// What the input texture holds when an effect's passes begin: the host's
// values, unflipped and in the host's channel order, scaled by GL's own
// conversion, with the multiplier that brings 16-bit channels to 0..1.
#include "PassThroughSupport.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::PixelValue;
using Host::World;
using Host::WorldOptions;

// One row per path into the texture: the depth sent, the plug-in variant that renders it, and what
// the probe should report afterwards.
struct UploadCase {
    const char *name;
    Variant variant;
    PF_PixelFormat format;
    std::size_t bytesPerPixel;
    // Kept as bits and compared as bits, so a multiplier that is off by one rounding step fails;
    // 0x3F800000 is 1.0f.
    std::uint32_t multiplierBits;
    float divisor; // host value / divisor = texel value
    bool asksPixelFormat;
};

void PrintTo(const UploadCase &c, std::ostream *out)
{
    *out << c.name;
}

// The 8-bit format appears twice because the variants differ in whether they acquire the world
// suite to ask for it. The 16-bit divisor is 65535, the range of GL's conversion, not the host's
// maximum of 32768.
const UploadCase kUploadCases[] = {
    {"Fixed8bit", Variant::Plain, PF_PixelFormat_ARGB32, 4, 0x3F800000, 255.0f, false},
    {"Asked8bit", Variant::Deep, PF_PixelFormat_ARGB32, 4, 0x3F800000, 255.0f, true},
    // 65535/32768 = 1.999969482421875, exactly a float.
    {"Asked16bit", Variant::Deep, PF_PixelFormat_ARGB64, 8, 0x3FFFFF00, 65535.0f, true},
    {"Float", Variant::Smart, PF_PixelFormat_ARGB128, 16, 0x3F800000, 1.0f, true},
};

class Upload : public ::testing::TestWithParam<UploadCase> {};

TEST_P(Upload, TextureHoldsTheHostsValuesInHostOrder)
{
    const UploadCase &c = GetParam();
    auto fx = setUpPassThrough(c.variant);
    // Ten pixels of storage per row for seven of image: an upload that ignored the row stride
    // would go wrong from the second row on.
    World input(7, 5, c.format, WorldOptions{.rowPaddingPixels = 3});
    World output(7, 5, c.format);
    fillTestImage(input, 3);

    // NaN equals nothing, so a component that the capture leaves unwritten fails the comparison
    // below.
    std::vector<float> texels(7 * 5 * 4, std::numeric_limits<float>::quiet_NaN());
    captureNextInput(*fx, texels);
    const CommandRecord rendered = renderThrough(*fx, input, output);
    EXPECT_RENDER(rendered, PF_Err_NONE);
    EXPECT_EQ(rendered.countCalls("AcquireSuite(\"PF World Suite\", 2)"), c.asksPixelFormat ? 1u : 0u);

    const PassThroughProbe seen = report(*fx);
    ASSERT_EQ(seen.capturedWidth, 7);
    ASSERT_EQ(seen.capturedHeight, 5);
    EXPECT_EQ(seen.format, c.format);
    EXPECT_EQ(seen.bytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(seen.multiplier16bit), c.multiplierBits);

    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const PixelValue host = input.pixel(x, y);
            // Texel (2, 1) starts at (1 x 7 + 2) x 4 = 36. Host row y is looked up as texture row
            // y, so a flipped upload fails.
            const float *texel = &texels[(static_cast<std::size_t>(y) * 7 + x) * 4];
            // Alpha comes first, so the texture's first component holds alpha, not red.
            const float expected[4] = {host.alpha / c.divisor, host.red / c.divisor, host.green / c.divisor,
                                       host.blue / c.divisor};
            for (int i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(texel[i], expected[i]) << "texel (" << x << ", " << y << ") component " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, Upload, ::testing::ValuesIn(kUploadCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The host's 16-bit maximum reaches the shaders as 1.0, to within the last
// bit of GL's unsigned-normalised conversion.
TEST(Upload16bit, FullScaleTimesTheMultiplierIsOne)
{
    auto fx = setUpPassThrough(Variant::Deep);
    World input(2, 1, PF_PixelFormat_ARGB64);
    World output(2, 1, PF_PixelFormat_ARGB64);
    input.setPixel(0, 0, PixelValue{32768, 32768, 0, 16384});
    input.setPixel(1, 0, PixelValue{32768, 32768, 32768, 32768});
    std::vector<float> texels(2 * 4);
    captureNextInput(*fx, texels);
    EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
    const float multiplier = report(*fx).multiplier16bit;
    // Alpha and red of the first pixel and all of the second were sent as 32768: 32768 / 65535 x
    // 65535 / 32768 = 1. Components 2 and 3 are checked separately below.
    for (int i : {0, 1, 4, 5, 6, 7}) {
        const float scaled = texels[i] * multiplier;
        EXPECT_LE(std::fabs(scaled - 1.0f), std::numeric_limits<float>::epsilon()) << "component " << i << ": " << scaled;
    }
    EXPECT_EQ(texels[2] * multiplier, 0.0f);
    EXPECT_NEAR(texels[3] * multiplier, 0.5f, std::numeric_limits<float>::epsilon());
}

} // namespace
} // namespace Orvyn::Testing
