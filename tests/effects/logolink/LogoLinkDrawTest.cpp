// What the control draws for a draw event, as the host's recording drawing
// suites saw it: the background over the whole frame in the panel's
// colour, the logo in the accent colour inside its box, and the link text
// on a baseline centred in its box.
#include "ControlFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Orvyn::Testing {
namespace {

using Host::Application;
using Host::DrawbotCall;
using Host::DrawbotSegment;
using ::testing::ElementsAre;

constexpr DRAWBOT_ColorRGBA kAccent{0.435f, 0.286f, 0.87f, 1.0f};

// A 16-bit panel colour component as the control scales it.
float fromApp(A_u_short value)
{
    return static_cast<float>(value * 1.5259e-5);
}

// Every drawing object the command made was released, by a call that
// succeeded.
void expectAllReleased(const Host::CommandRecord &record)
{
    std::size_t made = 0;
    std::size_t released = 0;
    for (const DrawbotCall &call : record.drawing) {
        if (call.result != PF_Err_NONE)
            continue;
        if (call.function == "NewPath" || call.function == "NewBrush" || call.function == "NewDefaultFont")
            ++made;
        if (call.function == "ReleaseObject")
            ++released;
    }
    EXPECT_GT(made, 0u);
    EXPECT_EQ(made, released);
}

std::size_t indexOfCall(const Host::CommandRecord &record, const std::string &function, int occurrence = 1)
{
    for (std::size_t i = 0; i < record.drawing.size(); ++i)
        if (record.drawing[i].function == function && --occurrence == 0)
            return i;
    ADD_FAILURE() << "no call " << function;
    return record.drawing.size();
}

TEST_F(ControlTest, ADrawEventDrawsBackgroundLogoAndLinkText)
{
    const PF_App_Color panel{0x1234, 0x5678, 0x9ABC};
    Application::instance().setBackgroundColor(panel);
    Application::instance().setDefaultFontSize(13.0f);
    const PF_LRect f = kFrame;

    const Host::CommandRecord record = drawAt(f);
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_EQ(effect().lastEventExtra().evt_out_flags, PF_EO_HANDLED_EVENT);
    expectAllReleased(record);

    const auto fills = record.drawingCalls("FillPath");
    ASSERT_EQ(fills.size(), 2u) << describe(record);

    // The background: one rectangle over the whole frame.
    const DrawbotCall &background = fills[0];
    ASSERT_EQ(background.path.size(), 1u);
    EXPECT_EQ(background.path[0].kind, DrawbotSegment::Kind::Rect);
    EXPECT_EQ(background.path[0].rect.left, f.left);
    EXPECT_EQ(background.path[0].rect.top, f.top);
    EXPECT_EQ(background.path[0].rect.width, f.right - f.left);
    EXPECT_EQ(background.path[0].rect.height, f.bottom - f.top);
    const DRAWBOT_ColorRGBA panelColour{fromApp(panel.red), fromApp(panel.green), fromApp(panel.blue), 1.0f};
    EXPECT_TRUE(sameColour(background.colour, panelColour)) << describeColour(background.colour);
    EXPECT_EQ(background.fillType, DRAWBOT_FillType_Winding);

    // The logo: closed sub-paths of lines and curves inside its box.
    const DrawbotCall &logo = fills[1];
    EXPECT_TRUE(sameColour(logo.colour, kAccent)) << describeColour(logo.colour);
    EXPECT_EQ(logo.fillType, DRAWBOT_FillType_Winding);
    ASSERT_FALSE(logo.path.empty());
    EXPECT_EQ(logo.path.front().kind, DrawbotSegment::Kind::MoveTo);
    EXPECT_EQ(logo.path.back().kind, DrawbotSegment::Kind::Close);
    bool lines = false;
    bool curves = false;
    bool open = false;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const DrawbotSegment &segment : logo.path) {
        switch (segment.kind) {
        case DrawbotSegment::Kind::MoveTo:
            EXPECT_FALSE(open) << "a sub-path left open";
            open = true;
            break;
        case DrawbotSegment::Kind::Close:
            EXPECT_TRUE(open);
            open = false;
            break;
        case DrawbotSegment::Kind::LineTo:
            lines = true;
            EXPECT_TRUE(open);
            break;
        case DrawbotSegment::Kind::BezierTo:
            curves = true;
            EXPECT_TRUE(open);
            break;
        case DrawbotSegment::Kind::Rect:
            ADD_FAILURE() << "a rectangle in the logo";
            break;
        }
        for (const DRAWBOT_PointF32 &p : segment.points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    EXPECT_TRUE(lines);
    EXPECT_TRUE(curves);
    EXPECT_GE(minX, f.left);
    EXPECT_LE(maxX, f.left + 67);
    EXPECT_GE(minY, f.top + 8);
    EXPECT_LE(maxY, f.top + 38);
    // It fills its box rather than a corner of it.
    EXPECT_LT(minX, f.left + 5);
    EXPECT_GT(maxX, f.left + 60);

    // The link text: the parameter's name, left-aligned on a baseline
    // centred in the box (L + 120, T + 30) - (L + 200, T + 45), cut at the
    // box's right edge.
    const auto strings = record.drawingCalls("DrawString");
    ASSERT_EQ(strings.size(), 1u);
    const DrawbotCall &text = strings[0];
    EXPECT_EQ(text.text, effect().params().at(1).name());
    EXPECT_TRUE(sameColour(text.colour, kAccent)) << describeColour(text.colour);
    EXPECT_EQ(text.fontSize, 13.0f);
    EXPECT_FLOAT_EQ(text.origin.x, f.left + 120.0f);
    EXPECT_FLOAT_EQ(text.origin.y, f.top + 30.0f + 13.0f + (15.0f - 13.0f) * 0.5f);
    EXPECT_EQ(text.alignment, DRAWBOT_TextAlignment_Left);
    EXPECT_EQ(text.truncation, DRAWBOT_TextTruncation_End);
    EXPECT_EQ(text.truncationWidth, 80.0f);
    // Size 0 asks the supplier for its default.
    EXPECT_EQ(record.drawingCalls("GetDefaultFontSize").size(), 1u);
    EXPECT_EQ(record.drawingCalls("NewDefaultFont").at(0).fontSize, 13.0f);

    // Background, then logo, then text.
    EXPECT_LT(indexOfCall(record, "FillPath", 1), indexOfCall(record, "FillPath", 2));
    EXPECT_LT(indexOfCall(record, "FillPath", 2), indexOfCall(record, "DrawString"));
    // Nothing was opened by drawing.
    EXPECT_TRUE(opened().empty());
}

// The colour pair is made at the first draw and kept: a white panel gives
// a white background, the logo and text keep the accent, and a later
// change of the panel colour does not reach the control.
TEST_F(ControlTest, AWhitePanelGivesAWhiteBackgroundAndTheColoursAreMadeOnce)
{
    Application::instance().setBackgroundColor(PF_App_Color{65535, 65535, 65535});
    const Host::CommandRecord white = drawAt(kFrame);
    EXPECT_COMMAND(white, PF_Err_NONE);
    auto fills = white.drawingCalls("FillPath");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_TRUE(sameColour(fills[0].colour, DRAWBOT_ColorRGBA{1, 1, 1, 1}, 2e-6f)) << describeColour(fills[0].colour);
    EXPECT_TRUE(sameColour(fills[1].colour, kAccent));
    EXPECT_TRUE(sameColour(white.drawingCalls("DrawString").at(0).colour, kAccent));
    EXPECT_EQ(white.drawingCalls("PF_AppGetBgColor").size(), 1u);

    Application::instance().setBackgroundColor(PF_App_Color{0, 0, 0});
    const Host::CommandRecord again = drawAt(kFrame);
    EXPECT_COMMAND(again, PF_Err_NONE);
    EXPECT_TRUE(again.drawingCalls("PF_AppGetBgColor").empty());
    fills = again.drawingCalls("FillPath");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_TRUE(sameColour(fills[0].colour, DRAWBOT_ColorRGBA{1, 1, 1, 1}, 2e-6f)) << describeColour(fills[0].colour);
}

// The control draws wherever its frame is: a second frame moves every
// point by the difference.
TEST_F(ControlTest, TheDrawingFollowsTheFrame)
{
    const Host::CommandRecord first = drawAt(PF_LRect{0, 0, 200, 50});
    const Host::CommandRecord moved = drawAt(PF_LRect{100, 250, 300, 300});
    EXPECT_COMMAND(first, PF_Err_NONE);
    EXPECT_COMMAND(moved, PF_Err_NONE);
    const auto a = first.drawingCalls("FillPath").at(1).path;
    const auto b = moved.drawingCalls("FillPath").at(1).path;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].points.size(), b[i].points.size());
        for (std::size_t j = 0; j < a[i].points.size(); ++j) {
            EXPECT_FLOAT_EQ(b[i].points[j].x - a[i].points[j].x, 100.0f);
            EXPECT_FLOAT_EQ(b[i].points[j].y - a[i].points[j].y, 250.0f);
        }
    }
    const DRAWBOT_PointF32 origin = moved.drawingCalls("DrawString").at(0).origin;
    EXPECT_FLOAT_EQ(origin.x - first.drawingCalls("DrawString").at(0).origin.x, 100.0f);
    EXPECT_FLOAT_EQ(origin.y - first.drawingCalls("DrawString").at(0).origin.y, 250.0f);
}

} // namespace
} // namespace Orvyn::Testing
