// Frame Fit's layout arithmetic: the margins at a preview resolution and
// the frame's and the content's rectangles for each scale rule.
#include "effects/generators/framefit/FrameFitLayout.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace Orvyn::FrameFit {
namespace {

// Only the bottom and right margins are rounded up to whole pixels.
TEST(FrameFitLayout, MarginsAtHalfResolution)
{
    const FrameMargins m = marginsAtPreview(21, 21, 20, 20, 2.0f);
    EXPECT_FLOAT_EQ(m.top, 10.5f);
    EXPECT_FLOAT_EQ(m.bottom, 11.0f);
    EXPECT_FLOAT_EQ(m.left, 10.0f);
    EXPECT_FLOAT_EQ(m.right, 10.0f);
    const FrameMargins odd = marginsAtPreview(3, 3, 3, 3, 2.0f);
    EXPECT_FLOAT_EQ(odd.left, 1.5f);
    EXPECT_FLOAT_EQ(odd.right, 2.0f);
    const FrameMargins insets = insetsAtPreview(21, 21, 3, 3, 2.0f);
    EXPECT_FLOAT_EQ(insets.top, 10.5f);
    EXPECT_FLOAT_EQ(insets.bottom, 10.5f);
    EXPECT_FLOAT_EQ(insets.right, 1.5f);
}

FrameFitSettings settings(ContentScale scale)
{
    FrameFitSettings s;
    s.contentScale = scale;
    s.margins = {10, 20, 30, 40};
    s.insets = {1, 2, 3, 4};
    return s;
}

TEST(FrameFitLayout, StretchFillsTheInsideAndTheFrameTheView)
{
    const FrameFitSettings s = settings(ContentScale::Stretch);
    const std::optional<ContentQuad> quad = contentQuadFor(s, {300, 200}, {7, 9});
    ASSERT_TRUE(quad.has_value());
    const ContentQuad &q = *quad;
    EXPECT_FLOAT_EQ(q.rect.x, 33);
    EXPECT_FLOAT_EQ(q.rect.y, 11);
    EXPECT_FLOAT_EQ(q.rect.maxX(), 300 - 44);
    EXPECT_FLOAT_EQ(q.rect.maxY(), 200 - 22);
    EXPECT_EQ(q.uLeft, 0.0f);
    EXPECT_EQ(q.uRight, 1.0f);
    EXPECT_EQ(q.vBottom, 0.0f);
    EXPECT_EQ(q.vTop, 1.0f);
    const Rectf f = frameRectFor(s, {300, 200}, {7, 9});
    EXPECT_FLOAT_EQ(f.width, 300);
    EXPECT_FLOAT_EQ(f.height, 200);
}

// A content twice as wide as the square inside shows its middle half.
TEST(FrameFitLayout, AspectFillShowsTheMiddle)
{
    FrameFitSettings s;
    s.contentScale = ContentScale::AspectFill;
    const std::optional<ContentQuad> quad = contentQuadFor(s, {64, 64}, {16, 8});
    ASSERT_TRUE(quad.has_value());
    const ContentQuad &q = *quad;
    EXPECT_FLOAT_EQ(q.uLeft, 0.25f);
    EXPECT_FLOAT_EQ(q.uRight, 0.75f);
    EXPECT_FLOAT_EQ(q.vBottom, 0.0f);
    EXPECT_FLOAT_EQ(q.vTop, 1.0f);
    EXPECT_FLOAT_EQ(q.rect.width, 64);
}

// The content fits and centres; the frame wraps it with the border.
TEST(FrameFitLayout, AspectFitCentresAndTheFrameWrapsIt)
{
    const FrameFitSettings s = settings(ContentScale::AspectFit);
    // Inside: 300 - 77 = 223 by 200 - 33 = 167; a 2:1 content fits 223 wide.
    const std::optional<ContentQuad> quad = contentQuadFor(s, {300, 200}, {100, 50});
    ASSERT_TRUE(quad.has_value());
    const ContentQuad &q = *quad;
    EXPECT_FLOAT_EQ(q.rect.width, 223);
    EXPECT_FLOAT_EQ(q.rect.height, 111.5f);
    EXPECT_FLOAT_EQ(q.rect.x, 33);
    EXPECT_FLOAT_EQ(q.rect.y, 11 + (167 - 111.5f) / 2);
    const Rectf f = frameRectFor(s, {300, 200}, {100, 50});
    EXPECT_FLOAT_EQ(f.x, 0);
    EXPECT_FLOAT_EQ(f.width, 300);
    EXPECT_FLOAT_EQ(f.y, q.rect.y - 11);
    EXPECT_FLOAT_EQ(f.maxY(), q.rect.maxY() + 22);
}

// Margins and insets wider together than the view leave no room inside:
// no content in any rule (not a mirrored one), and in Aspect Fit the frame
// wraps the margins and insets alone, centred on the view.
TEST(FrameFitLayout, NoRoomInsideShowsNoContent)
{
    for (const ContentScale scale : {ContentScale::AspectFill, ContentScale::AspectFit, ContentScale::Stretch}) {
        SCOPED_TRACE(static_cast<int>(scale));
        FrameFitSettings s = settings(scale); // margins 10, 20, 30, 40
        s.insets = {1, 2, 400, 400};
        EXPECT_FALSE(contentQuadFor(s, {640, 360}, {100, 50}).has_value());
        s.insets = {200, 200, 3, 4};
        EXPECT_FALSE(contentQuadFor(s, {640, 360}, {100, 50}).has_value());
    }
    FrameFitSettings s = settings(ContentScale::AspectFit);
    s.insets = {1, 2, 400, 400};
    const Rectf f = frameRectFor(s, {640, 360}, {100, 50});
    // 870 wide (30 + 400 + 400 + 40) and 33 tall, about the view's middle.
    EXPECT_FLOAT_EQ(f.width, 870);
    EXPECT_FLOAT_EQ(f.height, 33);
    EXPECT_FLOAT_EQ(f.x + f.width / 2, 320);
    EXPECT_FLOAT_EQ(f.y + f.height / 2, 180);
}

} // namespace
} // namespace Orvyn::FrameFit
