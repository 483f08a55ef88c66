// The render command: the worlds the host hands over and what it checks of
// them afterwards.
#include "ProbeSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvyn::Host {
namespace {

using Testing::Op;

using ::testing::HasSubstr;
using Testing::setUpProbe;

// A picture with no symmetry, so a flip or shear would show.
void paint(World &world)
{
    // The remainders keep the channels within 0 to 255; pixel (2, 1), for example, becomes {255,
    // 40, 40, 5}.
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.setPixel(x, y, PixelValue{255.0f, float(x * 20 % 256), float(y * 40 % 256), float((x + 3 * y) % 256)});
}

TEST(Render, TheProbeCopiesItsInputThroughPaddedWorlds)
{
    auto probe = setUpProbe();
    // The row padding differs between the two worlds, so a copy that used one row length for both
    // would misplace the rows after the first.
    World input(7, 5, PF_PixelFormat_ARGB32, WorldOptions{3, 64});
    World output(7, 5, PF_PixelFormat_ARGB32, WorldOptions{1, 64});
    paint(input);
    const CommandRecord record = probe->render(input, output);
    EXPECT_EQ(record.returnCode, PF_Err_NONE);
    EXPECT_TRUE(record.clean()) << describe(record);
    EXPECT_TRUE(compareWorlds(input, output).within(0));
}

TEST(Render, SixteenBitWorldsGoToADeepColourPlugin)
{
    auto probe = setUpProbe();
    World input(3, 2, PF_PixelFormat_ARGB64);
    World output(3, 2, PF_PixelFormat_ARGB64);
    // Full scale at this depth is 32768, not 65535: opaque, half red, no green, full blue.
    input.fill(PixelValue{32768, 16384, 0, 32768});
    EXPECT_TRUE(probe->render(input, output).clean());
    EXPECT_TRUE(compareWorlds(input, output).within(0));
}

TEST(Render, WorldsOfADepthThePluginDoesNotDeclareAreRefused)
{
    auto probe = setUpProbe(); // deep colour, but no float colour
    World floatInput(2, 2, PF_PixelFormat_ARGB128);
    World floatOutput(2, 2, PF_PixelFormat_ARGB128);
    // The refusal is an exception from the host, not an error code in a record.
    EXPECT_THROW(probe->render(floatInput, floatOutput), HostError);

    Effect lite(Testing::liteProbeLibrary()); // neither
    lite.globalSetup();
    lite.paramsSetup();
    World deepInput(2, 2, PF_PixelFormat_ARGB64);
    World deepOutput(2, 2, PF_PixelFormat_ARGB64);
    // Caught by hand because the message matters here; FAIL covers the case where nothing is
    // thrown.
    try {
        lite.render(deepInput, deepOutput);
        FAIL() << "a 16-bit world went to an 8-bit plug-in";
    } catch (const HostError &error) {
        EXPECT_THAT(error.what(), HasSubstr("does not take a 16-bit input world"));
    }
}

TEST(Render, WritesOutsideTheOutputAreViolations)
{
    ProbeOp write = Op(PROBE_WRITE_BYTE).offset(-1);
    ProbeScript script{&write, 1, nullptr, 0};
    ProbeConfig config{};
    // The configuration points at the script and the script at the op, so all three must outlive
    // the renders. It also means a later change to the op takes effect without configuring again.
    config.renderScript = &script;
    auto probe = setUpProbe(config);
    World input(4, 4, PF_PixelFormat_ARGB32);
    World output(4, 4, PF_PixelFormat_ARGB32, WorldOptions{1, 16});
    const CommandRecord before = probe->render(input, output);
    // ASSERT, since the next line indexes the list.
    ASSERT_EQ(before.violations.size(), 1u) << describe(before);
    EXPECT_EQ(before.violations[0], "output world: bytes before the pixel block were overwritten");

    // A fresh world keeps the second violation apart from the damage done to the first output.
    World padded(4, 4, PF_PixelFormat_ARGB32, WorldOptions{1, 16});
    // Four pixels of 4 bytes fill bytes 0 to 15, so byte 16 is the first one past the row's
    // pixels.
    write.offset = 4 * 4; // the padding pixel of row 0
    const CommandRecord padding = probe->render(input, padded);
    ASSERT_EQ(padding.violations.size(), 1u) << describe(padding);
    EXPECT_THAT(padding.violations[0], HasSubstr("row padding"));
}

TEST(Render, ParamsCarryTheInputAsLayerZeroAndLayerParametersFollowTheirChoice)
{
    // Each checkout is checked in before the next, which lets both use slot 0 and leaves nothing
    // checked out at the end.
    ProbeOp ops[] = {Op(PROBE_CHECKOUT).index(0).slot(0),
                     Op(PROBE_CHECKIN).slot(0),
                     Op(PROBE_CHECKOUT).index(PROBE_P_MATTE).slot(0),
                     Op(PROBE_CHECKIN).slot(0),
                     Op(PROBE_READ_IN_DATA).index(PROBE_IN_WIDTH)};
    ProbeScript script{ops, 5, nullptr, 0};
    ProbeConfig config{};
    config.renderScript = &script;
    auto probe = setUpProbe(config);
    // With this choice the matte checkout must give the same results as layer 0 does.
    probe->params().setLayer(PROBE_P_MATTE, LayerChoice::Input);
    // At half size a 6-pixel input stands for a 12-pixel layer, so the widths of 6 below show that
    // the input's own size is reported.
    probe->setDownsample({1, 2}, {1, 2});
    World input(6, 3, PF_PixelFormat_ARGB32);
    World output(6, 3, PF_PixelFormat_ARGB32);
    const CommandRecord record = probe->render(input, output);
    EXPECT_TRUE(record.clean()) << describe(record);
    EXPECT_EQ(ops[0].first, 1);
    EXPECT_EQ(ops[0].second, 6);
    EXPECT_EQ(ops[2].first, 1);
    EXPECT_EQ(ops[2].second, 6);
    EXPECT_EQ(ops[4].value, 6); // in_data's width is the downsampled input's
}

// A preview is of the layer the full render draws: its point defaults are
// the full-size layer's, though the smaller input (640 x 481 at 1/3 is
// 213 x 160) with its remainder dropped would stand for 639 x 480. An input
// of another size is another layer, whose size follows from it.
TEST(Render, APreviewKeepsTheLayersFullSize)
{
    ProbeOp ops[] = {Op(PROBE_CHECKOUT).index(PROBE_P_CENTRE).slot(0), Op(PROBE_CHECKIN).slot(0),
                     Op(PROBE_READ_IN_DATA).index(PROBE_IN_WIDTH)};
    ProbeScript script{ops, 3, nullptr, 0};
    ProbeConfig config{};
    config.renderScript = &script;
    auto probe = setUpProbe(config);
    // Each call runs the same ops again through the configured script and overwrites their
    // results, so they must be checked before the next call.
    const auto renderAt = [&](int width, int height) {
        World input(width, height, PF_PixelFormat_ARGB32);
        World output(width, height, PF_PixelFormat_ARGB32);
        const CommandRecord record = probe->render(input, output);
        EXPECT_TRUE(record.clean()) << describe(record);
    };
    // 16.16 fixed point: 120.25 becomes 7880704. The values used here convert exactly, so they can
    // be compared for equality.
    constexpr auto fixed = [](double value) { return static_cast<A_long>(value * 65536.0); };

    renderAt(640, 481);
    EXPECT_EQ(ops[0].first, fixed(320)); // 50% and 25% of the layer
    EXPECT_EQ(ops[0].second, fixed(120.25));

    // Scaling the small input back up would give 319.5 and 120 for the point; the unchanged 320
    // and 120.25 show that the size from the first render was kept.
    probe->setDownsample({1, 3}, {1, 3});
    renderAt(213, 160);
    EXPECT_EQ(ops[0].first, fixed(320));
    EXPECT_EQ(ops[0].second, fixed(120.25));
    EXPECT_EQ(ops[2].value, 213);

    // This does not fit a third of 640 x 481, so the layer is now taken as 300 x 150: half of 300
    // is 150, a quarter of 150 is 37.5.
    renderAt(100, 50);
    EXPECT_EQ(ops[0].first, fixed(150));
    EXPECT_EQ(ops[0].second, fixed(37.5));
}

} // namespace
} // namespace Orvyn::Host
