// "QX Channel Shift" through the reference host: channels moved by whole
// pixels land exactly where the order and angle send them, scales and
// lightness follow the CPU model, colour under transparent pixels never
// shows, and a parameter the host refuses still leaves a rendered frame.
#include "ChannelShiftModel.hpp"
#include "EffectSession.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// Parameter indices, as saved projects hold them.
constexpr PF_ParamIndex kOrder = 1, kAngle = 2, kDistance = 3, kScale = 5, kLightness = 10;

class ChannelShiftTest : public ::testing::Test {
protected:
    EffectSession session{"QX Channel Shift"};

    void apply(const ChannelShiftSettings &s)
    {
        Host::ParamModel &params = session.params();
        params.setPopup(kOrder, s.order + 1);
        params.setAngle(kAngle, static_cast<PF_Fixed>(std::lround(s.angleDegrees * 65536.0)));
        params.setFloatSlider(kDistance, s.distance);
        for (int k = 0; k < 3; ++k) {
            params.setFloatSlider(kScale + k, s.scale[k] * 100.0);
            params.setFloatSlider(kLightness + k, s.lightness[k] * 100.0);
        }
    }

    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), input.format());
        EXPECT_COMMAND(session.render(input, *output), PF_Err_NONE);
        return output;
    }

    static PixelModel model(const World &input, const ChannelShiftSettings &s)
    {
        return [&input, s](const StraightColour &, int x, int y) { return channelShiftModel(input, s, x, y); };
    }
};

TEST_F(ChannelShiftTest, TheDefaultsGiveTheInputBack)
{
    World opaque(24, 16, k8Bit);
    fillOpaqueNoise(opaque, 3);
    EXPECT_TRUE(compareWorlds(*render(opaque), opaque).within(0));

    World mixed(24, 16, k8Bit);
    fillTestImage(mixed);
    EXPECT_TRUE(matchesModel(mixed, *render(mixed), [](const StraightColour &c, int, int) { return c; }));
}

// Whole-pixel shifts read texels as they are: exact, with the wrap at the
// edges, for every order and for the four axis angles. The angle turns the
// offset counter-clockwise with y running down the host's rows, so at 90
// degrees the shift runs along the rows.
TEST_F(ChannelShiftTest, WholePixelShiftsMoveEachChannelExactly)
{
    // Not twice the distance in either direction: a wrong sign must not wrap
    // onto the right pixel.
    World input(32, 24, k8Bit);
    fillOpaqueNoise(input, 7);
    for (int order = 0; order < 6; ++order) {
        for (double angle : {0.0, 90.0, 180.0, -90.0}) {
            SCOPED_TRACE(::testing::Message() << "order " << order << ", angle " << angle);
            ChannelShiftSettings s;
            s.order = order;
            s.distance = 10;
            s.angleDegrees = angle;
            apply(s);
            const auto output = render(input);
            EXPECT_TRUE(matchesModel(input, *output, model(input, s), 0.0));
        }
    }

    // The orientation, spelled out: "RGB" at 90 degrees reads red ten rows
    // above (so the red picture moves down) and blue ten rows below.
    ChannelShiftSettings rgb90;
    rgb90.distance = 10;
    rgb90.angleDegrees = 90;
    apply(rgb90);
    const auto output = render(input);
    for (int x : {0, 13, 31}) {
        EXPECT_EQ(output->pixel(x, 15).red, input.pixel(x, 5).red);
        EXPECT_EQ(output->pixel(x, 5).blue, input.pixel(x, 15).blue);
        EXPECT_EQ(output->pixel(x, 2).red, input.pixel(x, 16).red) << "wrapped";
        EXPECT_EQ(output->pixel(x, 9).green, input.pixel(x, 9).green);
    }
}

TEST_F(ChannelShiftTest, ScalesAndTurnedShiftsFollowTheBilinearModel)
{
    World input(24, 18, k8Bit);
    fillOpaqueNoise(input, 11);
    ChannelShiftSettings scaled;
    scaled.scale = {1.0, 2.0, 0.5};
    ChannelShiftSettings turned;
    turned.order = 3;
    turned.distance = 7.3;
    turned.angleDegrees = 33;
    turned.scale = {0.8, 1.0, 1.37};
    for (const ChannelShiftSettings &s : {scaled, turned}) {
        apply(s);
        EXPECT_TRUE(matchesModel(input, *render(input), model(input, s), 2.0));
    }

    // A scale of 0 reads one point for every pixel: red becomes the mean of
    // the four pixels about the centre of an even-sized layer.
    ChannelShiftSettings collapsed;
    collapsed.scale = {0.0, 1.0, 1.0};
    apply(collapsed);
    const auto output = render(input);
    double mean = 0;
    for (int y : {8, 9})
        for (int x : {11, 12})
            mean += input.pixel(x, y).red / 4.0;
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            ASSERT_NEAR(output->pixel(x, y).red, mean, 1.0) << x << ", " << y;
}

TEST_F(ChannelShiftTest, LightnessPushesEachChannelAndLeavesAlpha)
{
    World input(20, 16, k8Bit);
    fillTestImage(input);
    ChannelShiftSettings s;
    s.lightness = {1.0, -1.0, 0.4};
    apply(s);
    const auto output = render(input);
    EXPECT_TRUE(matchesModel(input, *output, model(input, s)));
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < input.width(); ++x) {
            const PixelValue in = input.pixel(x, y), out = output->pixel(x, y);
            ASSERT_EQ(out.alpha, in.alpha);
            if (in.alpha > 0) {
                ASSERT_EQ(out.red, 255);
                ASSERT_EQ(out.green, 0);
            }
        }
    }
}

// The colour stored under fully transparent pixels is not part of the
// picture: filtering works on premultiplied colour, so it never bleeds into
// a channel read between pixels.
TEST_F(ChannelShiftTest, ColourUnderTransparentPixelsNeverShows)
{
    World first(24, 16, k8Bit), second(24, 16, k8Bit);
    fillTestImage(first, 5);
    fillTestImage(second, 5);
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y).alpha == 0)
                second.setPixel(x, y, PixelValue{0, 255, float(x * 10 % 256), 0});
    ChannelShiftSettings s;
    s.distance = 4.5;
    s.angleDegrees = 30;
    s.scale = {1.3, 0.7, 1.0};
    apply(s);
    EXPECT_TRUE(compareWorlds(*render(first), *render(second)).within(0));
}

// A preview at half size halves the shift in render pixels, so it matches
// the full-size picture.
TEST_F(ChannelShiftTest, APreviewShiftsByTheDownsampledDistance)
{
    World input(20, 12, k8Bit);
    fillOpaqueNoise(input, 2);
    ChannelShiftSettings s;
    s.distance = 20;
    apply(s);
    session.effect().setDownsample({1, 2}, {1, 2});
    ChannelShiftSettings inRenderPixels = s;
    inRenderPixels.distance = 10;
    EXPECT_TRUE(matchesModel(input, *render(input), model(input, inRenderPixels), 0.0));
}

// A parameter the host will not hand out does not stop the render: what was
// read before it applies, the rest keep their last values, nothing is
// checked in that was not checked out, and the host's error is returned.
TEST_F(ChannelShiftTest, ARefusedParameterStillRendersAndReturnsTheError)
{
    World input(16, 12, k8Bit);
    fillOpaqueNoise(input, 9);
    ChannelShiftSettings first;
    first.distance = 3;
    first.scale = {1.0, 1.0, 1.0};
    ChannelShiftSettings second;
    second.order = 5;
    second.distance = 6;
    second.angleDegrees = 90;
    second.scale = {2.0, 1.0, 0.5};
    second.lightness = {0.5, -0.5, 0.25};

    // The order the effect asks in.
    const PF_ParamIndex readOrder[] = {kAngle, kDistance, 10, 11, 12, 5, 6, 7, kOrder};
    for (std::size_t position = 0; position < std::size(readOrder); ++position) {
        const PF_ParamIndex refused = readOrder[position];
        SCOPED_TRACE(::testing::Message() << "parameter " << refused << " refused");
        session.effect().injection().clear();
        apply(first);
        render(input);

        apply(second);
        session.effect().injection().failCheckout(refused, PF_Err_OUT_OF_MEMORY);
        World output(input.width(), input.height(), k8Bit);
        const CommandRecord record = session.render(input, output);
        EXPECT_COMMAND(record, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(record.countCalls("checkout_param"), position + 1) << Host::describe(record);
        EXPECT_EQ(record.countCalls("checkin_param"), position) << Host::describe(record);

        ChannelShiftSettings applied = first;
        const auto wasRead = [&](PF_ParamIndex index) {
            for (std::size_t p = 0; p < position; ++p)
                if (readOrder[p] == index)
                    return true;
            return false;
        };
        if (wasRead(kAngle))
            applied.angleDegrees = second.angleDegrees;
        if (wasRead(kDistance))
            applied.distance = second.distance;
        for (int k = 0; k < 3; ++k) {
            if (wasRead(kLightness + k))
                applied.lightness[k] = second.lightness[k];
            if (wasRead(kScale + k))
                applied.scale[k] = second.scale[k];
        }
        EXPECT_TRUE(matchesModel(input, output, model(input, applied), 2.0));
    }
}

// Both groups name their sliders "R Channel", "G Channel" and "B Channel";
// a saved project tells them apart by id.
TEST_F(ChannelShiftTest, TheTwoGroupsShareSliderNamesUnderTheirOwnIds)
{
    const Host::ParamModel &params = session.params();
    ASSERT_EQ(params.size(), 14u);
    const char *const names[] = {"R Channel", "G Channel", "B Channel"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(params.at(kScale + k).name(), names[k]);
        EXPECT_EQ(params.at(kLightness + k).name(), names[k]);
        EXPECT_EQ(params.at(kScale + k).id(), kScale + k);
        EXPECT_EQ(params.at(kLightness + k).id(), kLightness + k);
    }
}

} // namespace
} // namespace Orvyn::Testing
