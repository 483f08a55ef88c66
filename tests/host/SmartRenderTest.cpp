// The smart-render flow: the pre-render's request and rectangles, layer
// checkouts, and the worlds handed out in the smart render.
#include "ProbeSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvyn::Host {
namespace {

using ::testing::HasSubstr;

// PF_LRect is a plain C struct without an equality operator. The comparison is exact, so two empty
// rectangles with different edges count as different.
bool sameRect(const PF_LRect &a, const PF_LRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct PreRenderCase {
    const char *name;
    PF_LRect request;
    PF_LRect result; // what the probe reports: the part of the request inside the layer
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PreRenderCase; without it a failure would print the raw bytes.
void PrintTo(const PreRenderCase &c, std::ostream *out)
{
    *out << c.name;
}

class SmartPreRender : public ::testing::TestWithParam<PreRenderCase> {};

TEST_P(SmartPreRender, TheCheckoutFillsTheRectanglesFromTheLayer)
{
    auto probe = Testing::setUpProbe(Testing::smartProbeLibrary());
    World input(8, 6, PF_PixelFormat_ARGB32);
    const PF_RenderRequest request{GetParam().request, 0xF, 0};
    const CommandRecord record = probe->smartPreRender(input, &request);
    EXPECT_EQ(record.returnCode, PF_Err_NONE);
    EXPECT_TRUE(record.clean()) << describe(record);
    EXPECT_EQ(record.countCalls("checkout_layer(0, 0)"), 1u);
    const PF_PreRenderOutput &out = probe->lastPreRenderOutput();
    EXPECT_TRUE(sameRect(out.result_rect, GetParam().result));
    // The largest possible result is the whole layer, whatever part was requested.
    EXPECT_TRUE(sameRect(out.max_result_rect, PF_LRect{0, 0, 8, 6}));
    // Checkouts are looked up by id, and at() would throw if id 0 were absent.
    ASSERT_EQ(probe->layerCheckouts().count(0), 1u);
    EXPECT_EQ(probe->layerCheckouts().at(0).index, 0);
    // The recorded request is the unclipped one: Overhanging keeps {-4, -4, 4, 20} here, while its
    // result is {0, 0, 4, 6}.
    EXPECT_TRUE(sameRect(probe->layerCheckouts().at(0).request.rect, GetParam().request));
}

// Overhanging is cut to the 8 x 6 layer on the left, top and bottom, but its right edge of 4
// already lies inside. Outside has no overlap and must give all zeros, not an inverted rectangle.
// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Host, SmartPreRender,
                         ::testing::Values(PreRenderCase{"WholeLayer", {0, 0, 8, 6}, {0, 0, 8, 6}},
                                           PreRenderCase{"Part", {2, 1, 5, 3}, {2, 1, 5, 3}},
                                           PreRenderCase{"Overhanging", {-4, -4, 4, 20}, {0, 0, 4, 6}},
                                           PreRenderCase{"Outside", {10, 10, 20, 20}, {0, 0, 0, 0}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SmartRender, TheProbeCopiesItsInputAtEveryDepth)
{
    auto probe = Testing::setUpProbe(Testing::smartProbeLibrary());
    for (PF_PixelFormat format : {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
        World input(5, 4, format, WorldOptions{2, 32});
        World output(5, 4, format, WorldOptions{1, 32});
        // The largest channel value is 12, at x = 4 and y = 3; these small whole numbers are held
        // exactly at all three depths, so a tolerance of 0 works.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                input.setPixel(x, y, PixelValue{float(x + 1), float(y), float(x * y), 1.0f});
        // The pre-render is repeated in each pass because a smart render is accepted only for the
        // input that was pre-rendered, and each pass makes a new one.
        EXPECT_TRUE(probe->smartPreRender(input).clean()) << formatName(format);
        const CommandRecord record = probe->smartRender(input, output);
        EXPECT_EQ(record.returnCode, PF_Err_NONE);
        EXPECT_TRUE(record.clean()) << describe(record);
        EXPECT_EQ(record.countCalls("checkout_layer_pixels(0)"), 1u);
        EXPECT_EQ(record.countCalls("checkout_output"), 1u);
        EXPECT_TRUE(compareWorlds(input, output).within(0)) << formatName(format);
    }
}

TEST(SmartRender, NullWorldsFromSuccessfulCheckoutsRenderNothing)
{
    auto probe = Testing::setUpProbe(Testing::smartProbeLibrary());
    World input(3, 3, PF_PixelFormat_ARGB32);
    // No channel is zero, so a copy that went ahead would show in the output.
    input.fill(PixelValue{255, 1, 2, 3});
    World output(3, 3, PF_PixelFormat_ARGB32);
    // One null at a time: first the input pixels, then the output world. The second pass also
    // switches the first injection off again.
    for (bool nullInput : {true, false}) {
        probe->injection().nullLayerPixels(nullInput);
        probe->injection().nullOutputWorld(!nullInput);
        probe->smartPreRender(input);
        const CommandRecord record = probe->smartRender(input, output);
        EXPECT_EQ(record.returnCode, PF_Err_NONE);
        EXPECT_TRUE(record.clean()) << describe(record);
        EXPECT_EQ(output.pixel(1, 1), PixelValue{}) << "nothing was written";
    }
}

TEST(SmartRender, TheFlowIsKept)
{
    auto smart = Testing::setUpProbe(Testing::smartProbeLibrary());
    World input(2, 2, PF_PixelFormat_ARGB32);
    World other(2, 2, PF_PixelFormat_ARGB32);
    World output(2, 2, PF_PixelFormat_ARGB32);
    try {
        smart->smartRender(input, output);
        FAIL() << "smart render without a pre-render";
    } catch (const HostError &error) {
        EXPECT_THAT(error.what(), HasSubstr("without a successful pre-render"));
    }
    // The two inputs have the same size and format, so what gets the render refused is that it is
    // a different world.
    smart->smartPreRender(other);
    EXPECT_THROW(smart->smartRender(input, output), HostError);
    // A plug-in with smart render is refused the plain render command, and below, one without it
    // is refused the pre-render.
    EXPECT_THROW(smart->render(input, output), HostError);

    auto plain = Testing::setUpProbe(Testing::liteProbeLibrary());
    EXPECT_THROW(plain->smartPreRender(input), HostError);
}

} // namespace
} // namespace Orvyn::Host
