// QX Frame Fit's commands through the reference host: about and identity,
// the parameters saved projects know, the supervised pop-ups, and what a
// render does without layers or when the host refuses one.
#include "FrameFitFixture.hpp"

#include "DeclaredParams.hpp"
#include "ImageCompare.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

TEST_F(FrameFitTest, AboutAndIdentityNameTheEffect)
{
    const Host::CommandRecord about = effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Frame Fit v1.1\rQX Frame Fit");
    const Host::PiPLInfo &pipl = effect().pipl();
    EXPECT_EQ(pipl.name, "QX Frame Fit");
    EXPECT_EQ(pipl.matchName, "QX_Frame_Fit");
    EXPECT_EQ(pipl.version, 0x88001u);
    EXPECT_EQ(pipl.outFlags, 0);
    EXPECT_EQ(pipl.outFlags2, 0);
}

TEST_F(FrameFitTest, DeclaresTheParametersSavedProjectsKnow)
{
    using namespace declared;
    constexpr auto S = PF_Param_SLIDER;
    DeclaredParam frameLayer = plain(2, 2, PF_Param_LAYER, "Frame Layer");
    DeclaredParam contentLayer = plain(3, 3, PF_Param_LAYER, "Content Layer");
    frameLayer.defaultLayer = contentLayer.defaultLayer = PF_LayerDefault_NONE;
    DeclaredParam fit = popup(10, 10, "Content Scale Type", 3, "Aspect Fill|Aspect Fit|Stretch",
                              PF_ParamFlag_SUPERVISE);
    fit.defaultValue = 2;
    const std::vector<DeclaredParam> table = {
        popup(1, 1, "Frame Scale Type", 2, "Stretch XY|Repeat XY", PF_ParamFlag_SUPERVISE),
        frameLayer,
        contentLayer,
        plain(4, 4, PF_Param_GROUP_START, "Margin"),
        slider(5, 5, S, "Top", -2000, 2000, 0, 500, 0),
        slider(6, 6, S, "Bottom", -2000, 2000, 0, 500, 0),
        slider(7, 7, S, "Left", -2000, 2000, 0, 500, 0),
        slider(8, 8, S, "Right", -2000, 2000, 0, 500, 0),
        plain(9, 9, PF_Param_GROUP_END, ""),
        fit,
        plain(11, 11, PF_Param_GROUP_START, "Content Inset"),
        slider(12, 12, S, "Top", 0, 2000, 0, 500, 0),
        slider(13, 13, S, "Bottom", 0, 2000, 0, 500, 0),
        slider(14, 14, S, "Left", 0, 2000, 0, 500, 0),
        slider(15, 15, S, "Right", 0, 2000, 0, 500, 0),
        plain(16, 16, PF_Param_GROUP_END, ""),
        popup(17, 17, "Content Order", 2, "On Top|Behind", PF_ParamFlag_SUPERVISE),
    };
    ASSERT_EQ(params().size(), table.size() + 1);
    EXPECT_EQ(effect().lastOutData().num_params, 18);
    for (const DeclaredParam &want : table)
        expectDeclared(params().at(want.index), want);
}

// The host sends a change of each supervised pop-up; nothing is shown or
// hidden, so it returns 0 without a call.
TEST_F(FrameFitTest, SupervisedPopupsChangeNothingShown)
{
    for (const PF_ParamIndex index : {kFrameScale, kContentScale, kContentOrder}) {
        SCOPED_TRACE(index);
        auto changed = effect().userChanges(index, [index](Host::ParamModel &p) { p.setPopup(index, 2); });
        ASSERT_TRUE(changed.has_value());
        EXPECT_COMMAND(*changed, PF_Err_NONE);
        EXPECT_TRUE(changed->calls.empty());
    }
}

// Either layer missing (no layer chosen, the effect's state when applied):
// the render succeeds and the output is transparent, not what the host's
// buffer held; the next render with both layers draws normally.
TEST_F(FrameFitTest, AMissingLayerGivesATransparentFrame)
{
    auto frame = image(4, 4, [](int, int) { return kGrey; });
    auto content = image(4, 4, [](int, int) { return kRed; });
    Host::World output(16, 16, PF_PixelFormat_ARGB32);
    for (const int chosen : {0, 1, 2}) {
        SCOPED_TRACE(chosen);
        params().setLayer(kFrameLayer, Host::LayerChoice::None);
        params().setLayer(kContentLayer, Host::LayerChoice::None);
        if (chosen == 1)
            params().setLayerImage(kFrameLayer, *frame);
        if (chosen == 2)
            params().setLayerImage(kContentLayer, *content);
        EXPECT_COMMAND(renderInto(output), PF_Err_NONE);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_TRUE(pixelIs(output, x, y, kClear));
    }
    setLayers(*frame, *content);
    params().setPopup(kContentScale, 3);
    setMargins(2, 2, 2, 2);
    EXPECT_COMMAND(renderInto(output), PF_Err_NONE);
    EXPECT_TRUE(pixelIs(output, 0, 0, kGrey));
    EXPECT_TRUE(pixelIs(output, 8, 8, kRed));
}

// A layer checkout the host refuses ends the render with the host's code:
// nothing drawn (transparent), everything given back, the content not
// asked for after a refused frame.
TEST_F(FrameFitTest, ARefusedLayerReturnsTheHostsError)
{
    auto frame = image(4, 4, [](int, int) { return kGrey; });
    auto content = image(4, 4, [](int, int) { return kRed; });
    setLayers(*frame, *content);
    Host::World output(16, 16, PF_PixelFormat_ARGB32);
    struct Refusal {
        PF_ParamIndex index;
        PF_Err error;
        std::size_t checkouts; // layer checkouts made
    };
    for (const Refusal r : {Refusal{kFrameLayer, PF_Err_OUT_OF_MEMORY, 1},
                            Refusal{kContentLayer, PF_Err_INVALID_INDEX, 2}}) {
        SCOPED_TRACE(r.index);
        effect().injection().failCheckout(r.index, r.error);
        const Host::CommandRecord record = renderInto(output);
        EXPECT_COMMAND(record, r.error);
        EXPECT_EQ(record.countCalls("checkout_param"), r.checkouts);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_TRUE(pixelIs(output, x, y, kClear));
        effect().injection().clear();
    }
    EXPECT_COMMAND(renderInto(output), PF_Err_NONE);
    EXPECT_TRUE(pixelIs(output, 8, 8, kRed));
}

// A layer's check-in the host refuses ends the render with the host's code,
// nothing drawn. Every copy checked out is offered back exactly once (no
// second check-in of the refused one, which the host would call a fault),
// so the one thing left out is the copy the host itself would not take.
// The next render, with check-ins accepted again, is whole.
TEST_F(FrameFitTest, ARefusedLayerCheckInReturnsTheHostsError)
{
    auto frame = image(8, 8, [](int x, int y) { return x < 2 || y < 2 || x > 5 || y > 5 ? kGrey : kYellow; });
    auto content = image(4, 4, [](int x, int) { return x < 2 ? kRed : kGreen; });
    setLayers(*frame, *content);
    params().setPopup(kContentScale, 3);
    setMargins(2, 2, 2, 2);
    Host::World before(16, 16, PF_PixelFormat_ARGB32);
    EXPECT_COMMAND(renderInto(before), PF_Err_NONE);
    ASSERT_TRUE(pixelIs(before, 0, 0, kGrey));

    struct Refusal {
        int k; // which check-in of the render is refused: the layers come first
        PF_ParamIndex index;
        PF_Err error;
        std::size_t checkouts;
    };
    for (const Refusal r : {Refusal{1, kFrameLayer, PF_Err_OUT_OF_MEMORY, 1},
                            Refusal{2, kContentLayer, PF_Err_INVALID_INDEX, 2}}) {
        SCOPED_TRACE(r.index);
        effect().injection().failCall("checkin_param", r.error, r.k);
        Host::World output(16, 16, PF_PixelFormat_ARGB32);
        const Host::CommandRecord record = renderInto(output);
        EXPECT_EQ(record.returnCode, r.error) << Host::describe(record);
        EXPECT_TRUE(record.violations.empty()) << Host::describe(record);
        EXPECT_EQ(record.countCalls("checkout_param"), r.checkouts) << Host::describe(record);
        EXPECT_EQ(record.countCalls("checkin_param"), r.checkouts) << Host::describe(record);
        ASSERT_EQ(record.imbalances.size(), 1u) << Host::describe(record);
        EXPECT_NE(record.imbalances[0].find("parameter " + std::to_string(r.index) + " "), std::string::npos)
            << record.imbalances[0];
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_TRUE(pixelIs(output, x, y, kClear));

        effect().injection().clear();
        Host::World after(16, 16, PF_PixelFormat_ARGB32);
        EXPECT_COMMAND(renderInto(after), PF_Err_NONE);
        EXPECT_TRUE(sameImage(before, after));
    }
}

// Layer pixels the host will not hand out fail the render with 516 and
// everything given back.
TEST_F(FrameFitTest, RefusedLayerPixelsFailTheRender)
{
    auto frame = image(4, 4, [](int, int) { return kGrey; });
    auto content = image(4, 4, [](int, int) { return kRed; });
    setLayers(*frame, *content);
    Host::World output(16, 16, PF_PixelFormat_ARGB32);
    for (const PF_ParamIndex index : {kFrameLayer, kContentLayer}) {
        SCOPED_TRACE(index);
        effect().injection().refuseLayerPixels(index, PF_Err_OUT_OF_MEMORY);
        EXPECT_COMMAND(renderInto(output), PF_Err_BAD_CALLBACK_PARAM);
        effect().injection().allowLayerPixels(index);
    }
    EXPECT_COMMAND(renderInto(output), PF_Err_NONE);
}

// A value parameter the host will not hand out does not fail the render:
// it and the ones read after it count as 0, here every margin.
TEST_F(FrameFitTest, ARefusedValueReadsAsZero)
{
    auto frame = image(12, 12, [](int x, int y) { return x < 4 && y < 4 ? kRed : kGrey; });
    auto content = transparent(2, 2);
    setLayers(*frame, *content);
    params().setPopup(kContentScale, 3);
    Host::World unframed(32, 32, PF_PixelFormat_ARGB32);
    EXPECT_COMMAND(renderInto(unframed), PF_Err_NONE);
    setMargins(4, 4, 4, 4);
    Host::World framed(32, 32, PF_PixelFormat_ARGB32);
    EXPECT_COMMAND(renderInto(framed), PF_Err_NONE);
    EXPECT_TRUE(pixelIs(framed, 3, 3, kRed));
    EXPECT_FALSE(sameImage(unframed, framed));

    effect().injection().failCheckout(kMarginTop, PF_Err_OUT_OF_MEMORY);
    Host::World refused(32, 32, PF_PixelFormat_ARGB32);
    EXPECT_COMMAND(renderInto(refused), PF_Err_NONE);
    EXPECT_TRUE(sameImage(unframed, refused));
}

} // namespace
} // namespace Orvyn::Testing
