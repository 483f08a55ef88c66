// The control when the host refuses: a missing suite, any drawing call
// failing, a release failing. Each ends the draw with a plain error code,
// draws nothing after the failure and gives back every suite and every
// drawing object (except one whose release the host refused).
#include "ControlFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace Orvyn::Testing {
namespace {

using Host::DrawbotCall;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr PF_Err kInjected = 77;

TEST_F(ControlTest, ARefusedSuiteDrawsNothingAndGivesEverythingBack)
{
    struct Case {
        const char *suite;
        PF_Err expected;
    };
    // A drawing suite the host refuses is the draw's result; a missing
    // custom-UI or application suite ends the command as a failure (516).
    const Case cases[] = {
        {kDRAWBOT_DrawSuite, A_Err_MISSING_SUITE},
        {kDRAWBOT_SupplierSuite, A_Err_MISSING_SUITE},
        {kDRAWBOT_SurfaceSuite, A_Err_MISSING_SUITE},
        {kDRAWBOT_PathSuite, A_Err_MISSING_SUITE},
        {kPFEffectCustomUISuite, PF_Err_BAD_CALLBACK_PARAM},
        {kPFAppSuite, PF_Err_BAD_CALLBACK_PARAM},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suite);
        effect().injection().refuseSuite(c.suite);
        const Host::CommandRecord record = drawAt(kFrame);
        EXPECT_COMMAND(record, c.expected);
        EXPECT_THAT(record.drawing, IsEmpty());
        EXPECT_EQ(effect().lastEventExtra().evt_out_flags, PF_EO_NONE);
        effect().injection().allowSuite(c.suite);
    }
    // The colours were never made; the first draw with every suite makes
    // them and draws.
    const Host::CommandRecord record = drawAt(kFrame);
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_EQ(record.drawingCalls("FillPath").size(), 2u);
    EXPECT_EQ(record.drawingCalls("DrawString").size(), 1u);
}

// Every call of a complete draw is made to fail in turn, at its place in
// the draw: the draw returns that error, makes no further call but
// releases, and leaves nothing behind.
TEST_F(ControlTest, AFailingDrawingCallEndsTheDrawAndEverythingIsReleased)
{
    // The panel colour is asked for once per process, at the first draw
    // (its failure is tested on its own): the draws below are like the
    // second.
    ASSERT_EQ(drawAt(kFrame).returnCode, PF_Err_NONE);
    const Host::CommandRecord clean = drawAt(kFrame);
    ASSERT_EQ(clean.returnCode, PF_Err_NONE);
    std::vector<std::pair<std::string, int>> places; // function, k-th call of it
    std::map<std::string, int> seen;
    for (const DrawbotCall &call : clean.drawing)
        if (call.function != "ReleaseObject")
            places.emplace_back(call.function, ++seen[call.function]);
    // Everything the draw does is among them.
    for (const char *function : {"PF_GetDrawingReference", "GetSurface", "GetSupplier", "NewPath", "AddRect",
                                 "NewBrush", "FillPath", "MoveTo", "LineTo", "BezierTo", "Close",
                                 "GetDefaultFontSize", "NewDefaultFont", "DrawString"})
        EXPECT_GT(seen[function], 0) << function;

    for (const auto &[function, k] : places) {
        SCOPED_TRACE(function + " #" + std::to_string(k));
        effect().injection().clear();
        effect().injection().failDrawingCall(function, kInjected, k);
        const Host::CommandRecord record = drawAt(kFrame);
        EXPECT_COMMAND(record, kInjected);

        // The calls before the failure are those of a clean draw.
        std::size_t failed = 0;
        while (failed < record.drawing.size() && record.drawing[failed].result == PF_Err_NONE) {
            EXPECT_EQ(record.drawing[failed].function, clean.drawing[failed].function);
            ++failed;
        }
        ASSERT_LT(failed, record.drawing.size());
        EXPECT_EQ(record.drawing[failed].function, function);
        for (std::size_t i = failed + 1; i < record.drawing.size(); ++i) {
            EXPECT_EQ(record.drawing[i].function, "ReleaseObject") << "after the failure: " << describe(record);
            EXPECT_EQ(record.drawing[i].result, PF_Err_NONE);
        }
    }
}

// A release the host refuses does not escape as an exception: the draw
// returns the host's error, everything else is still released, and the one
// object the host kept is the only thing left.
TEST_F(ControlTest, AFailedReleaseIsTheResultAndNothingElseIsLeft)
{
    const Host::CommandRecord clean = drawAt(kFrame);
    ASSERT_EQ(clean.returnCode, PF_Err_NONE);
    const std::size_t releases = clean.drawingCalls("ReleaseObject").size();
    ASSERT_GE(releases, 5u); // two paths, two brushes of the fills, the text's brush and font

    for (int k = 1; k <= static_cast<int>(releases); ++k) {
        SCOPED_TRACE("release #" + std::to_string(k));
        effect().injection().clear();
        effect().injection().failDrawingCall("ReleaseObject", kInjected, k);
        const Host::CommandRecord record = drawAt(kFrame);
        EXPECT_EQ(record.returnCode, kInjected) << describe(record);
        EXPECT_THAT(record.violations, IsEmpty()) << describe(record);
        EXPECT_THAT(record.imbalances, ElementsAre(HasSubstr("not released"))) << describe(record);
        // The draw goes no further than the object whose release failed.
        std::size_t failedAt = 0;
        while (record.drawing[failedAt].result == PF_Err_NONE)
            ++failedAt;
        for (std::size_t i = failedAt + 1; i < record.drawing.size(); ++i)
            EXPECT_EQ(record.drawing[i].function, "ReleaseObject");
    }
    // The plug-in is still there and draws.
    effect().injection().clear();
    EXPECT_COMMAND(drawAt(kFrame), PF_Err_NONE);
}

// When the panel colour cannot be had, the colour pair stays unmade: the
// command fails, and the next draw makes the pair and draws.
TEST_F(ControlTest, AFailedPanelColourLeavesTheColoursForTheNextDraw)
{
    Host::Application::instance().setBackgroundColor(PF_App_Color{65535, 0, 0});
    effect().injection().failDrawingCall("PF_AppGetBgColor", kInjected);
    const Host::CommandRecord failed = drawAt(kFrame);
    EXPECT_COMMAND(failed, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_THAT(failed.drawingCalls("FillPath"), IsEmpty());

    const Host::CommandRecord record = drawAt(kFrame);
    EXPECT_COMMAND(record, PF_Err_NONE);
    ASSERT_EQ(record.drawingCalls("FillPath").size(), 2u);
    EXPECT_TRUE(sameColour(record.drawingCalls("FillPath")[0].colour, DRAWBOT_ColorRGBA{1, 0, 0, 1}, 2e-6f));
}

} // namespace
} // namespace Orvyn::Testing
