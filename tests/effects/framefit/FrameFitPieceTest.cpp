// QX Frame Fit's nine pieces as they reach the output. The frame layer is
// cut into nine flat colours, so a pixel that lies wholly inside one piece
// on screen shows that piece's colour and nothing else: a piece that reads
// its neighbour's texels (at an edge between pixels, where a tile is cut
// short or where a margin ends inside a texel) shows at once. The pieces'
// places are worked out here from the margins, insets and layer sizes, for
// full renders and previews alike: at a preview every size given in pixels
// is the full size divided by the divisor, and the layers arrive already
// made smaller. Margins and insets that leave no room inside are here too:
// no content then, and a frame that is not turned inside out.
#include "CaseName.hpp"
#include "FrameFitFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Orvyn::Testing {
namespace {

struct Sides {
    int top, bottom, left, right;
};

// The frame layer, square, and its margins in full-resolution pixels. The
// usual one's sizes are multiples of 6, so that its pieces at a preview of
// 1/2 or 1/3 begin and end on whole texels.
struct FrameSpec {
    int size;
    Sides margins;
};
constexpr FrameSpec kFrame{90, {12, 24, 18, 30}};

// The nine colours, by row and column of the frame's pieces.
constexpr Pixel kPieceColour[3][3] = {
    {{255, 220, 40, 40}, {255, 240, 140, 20}, {255, 200, 200, 0}},
    {{255, 40, 160, 60}, {255, 250, 250, 240}, {255, 20, 60, 180}},
    {{255, 140, 40, 200}, {255, 90, 60, 40}, {255, 0, 200, 200}},
};
constexpr Pixel kContentColour{255, 255, 0, 255};

std::unique_ptr<Host::World> ninePieceFrame(const FrameSpec &f)
{
    const auto piece = [&f](int p, int nearSide, int farSide) {
        return p < nearSide ? 0 : p >= f.size - farSide ? 2 : 1;
    };
    return image(f.size, f.size, [&](int x, int y) {
        return kPieceColour[piece(y, f.margins.top, f.margins.bottom)][piece(x, f.margins.left, f.margins.right)];
    });
}

struct Box {
    double x0, y0, x1, y1;
    bool holds(double x, double y, double w, double h) const
    {
        constexpr double e = 1e-3;
        return x >= x0 - e && x + w <= x1 + e && y >= y0 - e && y + h <= y1 + e;
    }
    bool meets(double x, double y, double w, double h) const
    {
        return x < x1 && x + w > x0 && y < y1 && y + h > y0;
    }
};

struct PieceCase {
    const char *name;
    int width, height; // the full-size view
    A_long frameScale; // 1 "Stretch XY", 2 "Repeat XY"
    A_long contentScale; // 1 "Aspect Fill", 2 "Aspect Fit", 3 "Stretch"
    int contentWidth, contentHeight;
    Sides insets; // the sliders, full-size pixels (the margins are the frame's)
    int divisor;
    FrameSpec frame = kFrame;
};

// Where the frame and the content land, worked out in double from the
// sliders at full size and the content layer as the host hands it over.
struct Expected {
    Box frame;
    double top, bottom, left, right; // the border on screen
    std::optional<Box> content;
};

Expected expectedLayout(const PieceCase &c)
{
    const double d = c.divisor;
    const double w = c.width / d, h = c.height / d;
    const double cw = c.contentWidth / c.divisor, ch = c.contentHeight / c.divisor; // rounded down
    // At a preview the bottom and right margins are rounded up to whole
    // pixels, the others kept as they come out.
    const double mTop = c.frame.margins.top / d, mLeft = c.frame.margins.left / d;
    const double mBottom = std::ceil(c.frame.margins.bottom / d), mRight = std::ceil(c.frame.margins.right / d);
    const Sides &i = c.insets;
    const double nearX = mLeft + i.left / d, farX = mRight + i.right / d;
    const double nearY = mTop + i.top / d, farY = mBottom + i.bottom / d;
    const double availW = w - nearX - farX, availH = h - nearY - farY;

    Expected e;
    e.frame = {0, 0, w, h};
    std::optional<Box> inside;
    if (availW > 0 && availH > 0)
        inside = Box{nearX, nearY, w - farX, h - farY};
    if (c.contentScale == 2) {
        const double s = std::max(0.0, std::min(availW / cw, availH / ch));
        const double x = (availW - cw * s) / 2, y = (availH - ch * s) / 2;
        e.frame = {x, y, x + nearX + farX + cw * s, y + nearY + farY + ch * s};
        if (inside)
            inside = Box{x + nearX, y + nearY, x + nearX + cw * s, y + nearY + ch * s};
    }
    e.content = inside;
    // Margins wider or taller together than the frame are narrowed, all
    // four by one factor, until they fit.
    const double fw = e.frame.x1 - e.frame.x0, fh = e.frame.y1 - e.frame.y0;
    double fit = 1.0;
    if (mLeft + mRight > fw)
        fit = std::min(fit, fw / (mLeft + mRight));
    if (mTop + mBottom > fh)
        fit = std::min(fit, fh / (mTop + mBottom));
    e.top = mTop * fit;
    e.bottom = mBottom * fit;
    e.left = mLeft * fit;
    e.right = mRight * fit;
    return e;
}

class FrameFitPieceTest : public FrameFitTest, public ::testing::WithParamInterface<PieceCase> {};

// The pieces' edges on screen: x from the left, y from the top.
struct PieceEdges {
    double xs[4], ys[4];
};

PieceEdges pieceEdges(const Expected &e)
{
    return {{e.frame.x0, e.frame.x0 + e.left, e.frame.x1 - e.right, e.frame.x1},
            {e.frame.y0, e.frame.y0 + e.top, e.frame.y1 - e.bottom, e.frame.y1}};
}

// The same case laid out at full size, its edges in the preview's pixels.
PieceEdges fullSizeEdgesAtPreview(const PieceCase &c)
{
    PieceCase full = c;
    full.divisor = 1;
    PieceEdges edges = pieceEdges(expectedLayout(full));
    for (double &x : edges.xs)
        x /= c.divisor;
    for (double &y : edges.ys)
        y /= c.divisor;
    return edges;
}

// Content drawn on top: a pixel wholly inside it shows it; any other pixel
// wholly inside one piece shows that piece's colour; one wholly outside
// the frame is transparent. Pixels across an edge are not judged. At a
// preview a piece's pixel must also lie wholly inside the piece as the
// full render places it: the host hands the frame over with each texel the
// mean of its block, so a texel that a margin ends inside holds both
// pieces' colours, as do the full render's pixels it stands for.
TEST_P(FrameFitPieceTest, EachPixelInsideAPieceShowsThatPiece)
{
    const PieceCase &c = GetParam();
    auto frame = ninePieceFrame(c.frame);
    auto content = image(c.contentWidth, c.contentHeight, [](int, int) { return kContentColour; });
    setLayers(*frame, *content);
    params().setPopup(kFrameScale, c.frameScale);
    params().setPopup(kContentScale, c.contentScale);
    setMargins(c.frame.margins.top, c.frame.margins.bottom, c.frame.margins.left, c.frame.margins.right);
    setInsets(c.insets.top, c.insets.bottom, c.insets.left, c.insets.right);
    const auto den = static_cast<A_u_long>(c.divisor);
    effect().setDownsample({1, den}, {1, den});
    auto out = render(c.width / c.divisor, c.height / c.divisor);

    const Expected e = expectedLayout(c);
    const PieceEdges edges = pieceEdges(e);
    const PieceEdges fullSize = fullSizeEdgesAtPreview(c);
    const auto insidePiece = [](const PieceEdges &p, int r, int k, int x, int y) {
        return Box{p.xs[k], p.ys[r], p.xs[k + 1], p.ys[r + 1]}.holds(x, y, 1, 1);
    };
    int judged = 0;
    int contentShown = 0;
    for (int y = 0; y < out->height(); ++y) {
        for (int x = 0; x < out->width(); ++x) {
            std::optional<Pixel> want;
            if (e.content && e.content->holds(x, y, 1, 1)) {
                want = kContentColour;
                ++contentShown;
            } else if (e.content && e.content->meets(x, y, 1, 1)) {
                continue;
            } else if (!e.frame.meets(x, y, 1, 1)) {
                want = kClear;
            } else {
                for (int r = 0; r < 3 && !want; ++r)
                    for (int k = 0; k < 3 && !want; ++k)
                        if (insidePiece(edges, r, k, x, y) && insidePiece(fullSize, r, k, x, y))
                            want = kPieceColour[r][k];
            }
            if (!want)
                continue;
            ++judged;
            ASSERT_TRUE(pixelIs(*out, x, y, *want));
        }
    }
    EXPECT_GT(judged, out->width() * out->height() / 2);
    EXPECT_EQ(contentShown > 0, e.content.has_value());
    if (!e.content) {
        for (int y = 0; y < out->height(); ++y)
            for (int x = 0; x < out->width(); ++x)
                ASSERT_FALSE(pixelIs(*out, x, y, kContentColour)) << "content at (" << x << ", " << y << ")";
    }
}

constexpr A_long kStretchXY = 1, kRepeatXY = 2;
constexpr A_long kFill = 1, kFit = 2, kStretch = 3;
constexpr Sides kNoInsets{0, 0, 0, 0};
constexpr Sides kInsets{6, 12, 18, 6};

const PieceCase kPieceCases[] = {
    // Whole pixels at full size; the repeated tiles are cut short at the
    // right and the bottom (540 and 288 over a 42 x 54 centre).
    {"stretch, full size", 588, 324, kStretchXY, kStretch, 30, 30, kInsets, 1},
    {"repeat, full size", 588, 324, kRepeatXY, kStretch, 30, 30, kInsets, 1},
    {"repeat, aspect fill", 588, 324, kRepeatXY, kFill, 30, 60, kInsets, 1},
    // Aspect Fit places the frame between pixels (a 301 x 170 content).
    {"stretch, between pixels", 630, 360, kStretchXY, kFit, 301, 170, kNoInsets, 1},
    {"repeat, between pixels", 630, 360, kRepeatXY, kFit, 301, 170, kNoInsets, 1},
    {"repeat, between pixels, insets", 630, 360, kRepeatXY, kFit, 301, 170, kInsets, 1},
    // Previews: the same frames made smaller.
    {"repeat, half size", 588, 324, kRepeatXY, kStretch, 30, 30, kInsets, 2},
    {"repeat, third size", 588, 324, kRepeatXY, kStretch, 30, 30, kInsets, 3},
    {"stretch, third size", 588, 324, kStretchXY, kStretch, 30, 30, kInsets, 3},
    {"repeat, between pixels, half size", 630, 360, kRepeatXY, kFit, 300, 168, kInsets, 2},
    {"repeat, between pixels, third size", 630, 360, kRepeatXY, kFit, 300, 168, kInsets, 3},
    // Insets wider together than the view: no content, the frame as it is
    // without insets, or in Aspect Fit wrapped round nothing, centred.
    {"insets wider than the view, stretch", 120, 72, kRepeatXY, kStretch, 30, 30, {6, 6, 60, 60}, 1},
    {"insets wider than the view, aspect fill", 120, 72, kRepeatXY, kFill, 30, 30, {6, 6, 60, 60}, 1},
    {"insets wider than the view, aspect fit", 120, 72, kRepeatXY, kFit, 30, 30, {6, 6, 60, 60}, 1},
    {"insets taller than the view, aspect fit", 120, 72, kStretchXY, kFit, 30, 30, {30, 30, 6, 6}, 1},
    {"insets wider than the view, third size", 120, 72, kRepeatXY, kFit, 30, 30, {6, 6, 60, 60}, 3},
    // Margins wider together than the view: narrowed to fit, corners whole.
    {"margins wider than the view", 42, 72, kRepeatXY, kStretch, 30, 30, kNoInsets, 1},
    {"margins taller than the view", 120, 30, kStretchXY, kFill, 30, 30, kNoInsets, 1},
    {"margins wider than the view, half size", 42, 72, kRepeatXY, kStretch, 30, 30, kNoInsets, 2},
    // Margins of 20 at a third: 6.67 (7 at the bottom and right) preview
    // pixels, ending inside a texel of the 34-pixel frame the host hands
    // over, and tiles 20.33 pixels wide. The texel a margin ends inside
    // holds the mean of both pieces.
    {"margins ending inside a texel, third size", 588, 324, kRepeatXY, kStretch, 30, 30, kInsets, 3,
     {102, {20, 20, 20, 20}}},
    // Margins of 19 at a third end a third into a texel, which is then
    // mostly the next piece's colour but not its own: the centre and each
    // edge along its length begin past it, or every tile (or the
    // stretched piece's first band) shows the margin's colour.
    {"margins a third into a texel, repeat, third size", 588, 324, kRepeatXY, kStretch, 30, 30, kInsets, 3,
     {102, {19, 20, 19, 20}}},
    {"margins a third into a texel, stretch, third size", 588, 324, kStretchXY, kStretch, 30, 30, kInsets, 3,
     {102, {19, 20, 19, 20}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameFitPieceTest, ::testing::ValuesIn(kPieceCases),
                         [](const ::testing::TestParamInfo<PieceCase> &info) {
                             return caseName(info.param.name);
                         });

} // namespace
} // namespace Orvyn::Testing
