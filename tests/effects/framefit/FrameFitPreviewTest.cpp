// QX Frame Fit at a preview whose divisor the margins do not divide: the
// host hands the frame layer over made smaller, each texel the mean of its
// block, so a margin of 7 at 1/3 ends a third into a texel that is then
// one third margin. That texel is not the centre's: neither a repeated
// tile nor a stretched centre may show the margin's colour.
#include "CaseName.hpp"
#include "FrameFitFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {
namespace {

constexpr Pixel kBlack{255, 0, 0, 0};
constexpr Pixel kWhite{255, 255, 255, 255};

struct MarginCase {
    const char *name;
    A_long frameScale; // 1 "Stretch XY", 2 "Repeat XY"
    int divisor;
};

class FrameFitUnevenMargins : public FrameFitTest, public ::testing::WithParamInterface<MarginCase> {};

// A 33-pixel frame, black margins 7 (top, left) and 6 (bottom, right)
// round a white centre, over a 120 x 90 view with a transparent content
// stretched inside: every pixel wholly inside the centre on screen is
// white, and every pixel wholly inside a margin both as drawn and as the
// full render places it is black. The full render is judged alike.
TEST_P(FrameFitUnevenMargins, TheCentreShowsNoneOfTheMargin)
{
    const MarginCase &c = GetParam();
    constexpr int kSize = 33, kTop = 7, kBottom = 6, kLeft = 7, kRight = 6;
    auto frame = image(kSize, kSize, [](int x, int y) {
        const bool centre = x >= kLeft && x < kSize - kRight && y >= kTop && y < kSize - kBottom;
        return centre ? kWhite : kBlack;
    });
    auto content = transparent(4, 4);
    setLayers(*frame, *content);
    params().setPopup(kFrameScale, c.frameScale);
    params().setPopup(kContentScale, 3);
    setMargins(kTop, kBottom, kLeft, kRight);
    const auto den = static_cast<A_u_long>(c.divisor);
    effect().setDownsample({1, den}, {1, den});
    const int w = 120 / c.divisor, h = 90 / c.divisor;
    auto out = render(w, h);

    // The centre's edges in preview pixels; at a preview the bottom and
    // right margins are rounded up to whole pixels. A margin pixel is
    // judged where it lies inside the margin both as drawn and as the full
    // render places it (the unrounded margin).
    const double d = c.divisor;
    const double x1 = kLeft / d, y1 = kTop / d;
    const double x2 = w - std::ceil(kRight / d), y2 = h - std::ceil(kBottom / d);
    const double rightMargin = std::max(x2, w - kRight / d), bottomMargin = std::max(y2, h - kBottom / d);
    int centrePixels = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x >= x1 && x + 1 <= x2 && y >= y1 && y + 1 <= y2) {
                ++centrePixels;
                ASSERT_TRUE(pixelIs(*out, x, y, kWhite)) << "in the centre";
            } else if (x + 1 <= x1 || y + 1 <= y1 || x >= rightMargin || y >= bottomMargin) {
                ASSERT_TRUE(pixelIs(*out, x, y, kBlack)) << "in a margin";
            }
        }
    }
    EXPECT_GT(centrePixels, w * h / 2);
}

const MarginCase kMarginCases[] = {
    {"repeat, third size", 2, 3},
    {"stretch, third size", 1, 3},
    {"repeat, full size", 2, 1},
    {"stretch, full size", 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameFitUnevenMargins, ::testing::ValuesIn(kMarginCases),
                         [](const ::testing::TestParamInfo<MarginCase> &info) {
                             return caseName(info.param.name);
                         });

} // namespace
} // namespace Orvyn::Testing
