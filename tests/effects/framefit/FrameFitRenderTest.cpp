// QX Frame Fit's frames through the reference host: the content placed by
// each scale rule, the frame's corners at their own size in both frame
// modes, the frame wrapping fitted content, and the content's order.
#include "FrameFitFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace Orvyn::Testing {
namespace {

// Quadrants of 4 x 4 pixels: red, green over blue, yellow.
std::unique_ptr<Host::World> quadrants()
{
    return image(8, 8, [](int x, int y) { return y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kYellow); });
}

// Stretch: the content fills the inside of uneven margins and insets with
// its top-left at the top-left; outside it nothing is drawn (the frame is
// transparent). Pixels next to an edge of a quadrant are left out (they
// mix two texels or are partly covered).
TEST_F(FrameFitTest, StretchFillsTheInsideOfMarginsAndInsets)
{
    auto frame = transparent(20, 20);
    auto content = quadrants();
    setLayers(*frame, *content);
    params().setPopup(kContentScale, 3);
    setMargins(10, 20, 30, 40);
    setInsets(2, 4, 6, 8);
    auto out = render(120, 100);
    // Inside: x 36 .. 72, y 12 .. 76 (36 x 64); one texel is 4.5 x 8 px.
    const double ax = 36, ay = 12, aw = 36, ah = 64;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 120; ++x) {
            const double u = (x + 0.5 - ax) / aw * 8;
            const double v = (y + 0.5 - ay) / ah * 8;
            const bool inside = u > 0 && u < 8 && v > 0 && v < 8;
            // Away from the outline and from the quadrant split.
            const bool clearOfEdges = std::fabs(u - 4) > 1 && std::fabs(v - 4) > 1 && u > 0.5 && u < 7.5 &&
                                      v > 0.5 && v < 7.5;
            const bool clearOfArea = x + 1 < ax || x > ax + aw || y + 1 < ay || y > ay + ah;
            if (inside && clearOfEdges) {
                const Pixel want = v < 4 ? (u < 4 ? kRed : kGreen) : (u < 4 ? kBlue : kYellow);
                ASSERT_TRUE(pixelIs(*out, x, y, want));
            } else if (clearOfArea) {
                ASSERT_TRUE(pixelIs(*out, x, y, kClear));
            }
        }
    }
}

// Aspect Fill: a content twice as wide as the view shows its middle half,
// columns 4 to 12 of 16 (green then blue); pixels whose filter reaches
// past a colour band are left out.
TEST_F(FrameFitTest, AspectFillShowsTheContentsMiddle)
{
    auto frame = transparent(4, 4);
    auto content = image(16, 8, [](int x, int) { return x < 4 ? kRed : x < 8 ? kGreen : x < 12 ? kBlue : kYellow; });
    setLayers(*frame, *content);
    params().setPopup(kContentScale, 1);
    auto out = render(64, 64);
    for (int y = 0; y < 64; y += 7) {
        EXPECT_TRUE(pixelIs(*out, 4, y, kGreen));
        EXPECT_TRUE(pixelIs(*out, 27, y, kGreen));
        EXPECT_TRUE(pixelIs(*out, 36, y, kBlue));
        EXPECT_TRUE(pixelIs(*out, 59, y, kBlue));
    }
}

// Aspect Fit with an opaque grey frame of margin 4: the red 2:1 content is
// fitted to the 56 x 56 inside and centred (rows 18 to 46), and the frame
// shrinks to wrap it (rows 14 to 50); above and below is transparent.
TEST_F(FrameFitTest, AspectFitFrameWrapsTheFittedContent)
{
    auto frame = image(12, 12, [](int, int) { return kGrey; });
    auto content = image(16, 8, [](int, int) { return kRed; });
    setLayers(*frame, *content);
    setMargins(4, 4, 4, 4);
    auto out = render(64, 64);
    for (const int x : {2, 32, 61}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(pixelIs(*out, x, 10, kClear));
        EXPECT_TRUE(pixelIs(*out, x, 13, kClear));
        EXPECT_TRUE(pixelIs(*out, x, 14, kGrey));
        EXPECT_TRUE(pixelIs(*out, x, 49, kGrey));
        EXPECT_TRUE(pixelIs(*out, x, 50, kClear));
    }
    EXPECT_TRUE(pixelIs(*out, 32, 16, kGrey));
    EXPECT_TRUE(pixelIs(*out, 32, 18, kRed));
    EXPECT_TRUE(pixelIs(*out, 4, 30, kRed));
    EXPECT_TRUE(pixelIs(*out, 3, 30, kGrey));
    EXPECT_TRUE(pixelIs(*out, 59, 45, kRed));
    EXPECT_TRUE(pixelIs(*out, 60, 45, kGrey));
    EXPECT_TRUE(pixelIs(*out, 32, 46, kGrey));
}

// The content's edges need not fall on pixel edges: a 3:1 content fitted
// to a 64 x 64 view spans rows 21.33 to 42.67, and the rows it covers in
// part are drawn in part (smoothed), not all or nothing.
TEST_F(FrameFitTest, EdgesBetweenPixelsAreSmoothed)
{
    auto frame = transparent(4, 4);
    auto content = image(48, 16, [](int, int) { return kRed; });
    setLayers(*frame, *content);
    auto out = render(64, 64);
    for (const int x : {10, 32, 50}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(pixelIs(*out, x, 20, kClear));
        EXPECT_TRUE(pixelIs(*out, x, 22, kRed));
        EXPECT_TRUE(pixelIs(*out, x, 41, kRed));
        EXPECT_TRUE(pixelIs(*out, x, 43, kClear));
        for (const int y : {21, 42}) {
            const Pixel edge = out->pixel(x, y);
            EXPECT_GT(edge.alpha, 0) << "row " << y;
            EXPECT_LT(edge.alpha, 255) << "row " << y;
        }
    }
}

// A 12 x 12 frame whose 4 x 4 corners hold sixteen colours each (one per
// texel), with grey edges and a dark centre: the corners keep their size
// and show whole, texel for pixel, in both modes, over a view of whole
// tiles (56 x 40 inside over a 4 x 4 centre) and over one where the last
// tile of each row and column is cut short (62 x 45 inside); the edges and
// centre fill the rest (checked away from the pieces' seams).
TEST_F(FrameFitTest, CornersKeepTheirSizeInBothModes)
{
    // Texel (i, j) of corner k, counted from the corner's own top-left.
    const auto cornerTexel = [](int k, int i, int j) {
        return Pixel{255, 40.0f + 60 * i, 40.0f + 60 * j, 30.0f + 70 * k};
    };
    auto frame = image(12, 12, [&](int x, int y) {
        const bool left = x < 4, right = x >= 8, top = y < 4, bottom = y >= 8;
        if ((left || right) && (top || bottom))
            return cornerTexel((right ? 1 : 0) + (bottom ? 2 : 0), x % 4, y % 4);
        return left || right || top || bottom ? kGrey : kDark;
    });
    auto content = transparent(2, 2);
    setLayers(*frame, *content);
    params().setPopup(kContentScale, 3);
    setMargins(4, 4, 4, 4);
    for (const auto &[w, h] : {std::pair{64, 48}, std::pair{70, 53}}) {
        for (const A_long mode : {1, 2}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", mode " + std::to_string(mode));
            params().setPopup(kFrameScale, mode);
            auto out = render(w, h);
            for (int j = 0; j < 4; ++j) {
                for (int i = 0; i < 4; ++i) {
                    EXPECT_TRUE(pixelIs(*out, i, j, cornerTexel(0, i, j)));
                    EXPECT_TRUE(pixelIs(*out, w - 4 + i, j, cornerTexel(1, i, j)));
                    EXPECT_TRUE(pixelIs(*out, i, h - 4 + j, cornerTexel(2, i, j)));
                    EXPECT_TRUE(pixelIs(*out, w - 4 + i, h - 4 + j, cornerTexel(3, i, j)));
                }
            }
            for (const int x : {12, w / 2, w - 13}) {
                EXPECT_TRUE(pixelIs(*out, x, 1, kGrey));
                EXPECT_TRUE(pixelIs(*out, x, h - 2, kGrey));
            }
            for (const int y : {12, h / 2, h - 13}) {
                EXPECT_TRUE(pixelIs(*out, 1, y, kGrey));
                EXPECT_TRUE(pixelIs(*out, w - 2, y, kGrey));
            }
            EXPECT_TRUE(pixelIs(*out, w / 2, h / 2, kDark));
        }
    }
}

// "Content Order": on top, the content covers an opaque frame centre;
// behind, the frame covers it.
TEST_F(FrameFitTest, ContentOrder)
{
    auto frame = image(12, 12, [](int, int) { return kGrey; });
    auto content = image(4, 4, [](int, int) { return kRed; });
    setLayers(*frame, *content);
    params().setPopup(kContentScale, 3);
    setMargins(2, 2, 2, 2);
    EXPECT_TRUE(pixelIs(*render(32, 32), 16, 16, kRed));
    params().setPopup(kContentOrder, 2);
    EXPECT_TRUE(pixelIs(*render(32, 32), 16, 16, kGrey));
}

} // namespace
} // namespace Orvyn::Testing
