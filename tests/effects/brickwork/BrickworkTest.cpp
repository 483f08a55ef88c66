// "QX Brickwork" through the reference host: the stud, shadow and seams of
// every brick against the relief computed on the CPU (over mid-grey, which
// the overlay leaves neutral), the brick colours, the grid anchored at the
// bottom row, previews as the full render's bricks made smaller (their
// edges and colours), and brick sizes under failed reads.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "effects/generators/brickwork/BrickworkRender.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct Relief {
    double value;  // grey of the relief, 0..1, 0.5 neutral
    int cellX;     // the brick, counted from the left and from the bottom row
    int cellY;
};

// The relief over render pixel (x, y) of a layer `h` pixels high with
// bricks of `edge` render pixels, in a render at 1/`divisor`. The grid
// starts at the left column and the bottom row. A pixel belongs to the
// brick of the full-size pixel it stands for (the middle one of its block,
// the later of the two middle ones for an even divisor, so never one on a
// brick edge); where it lies within that brick is measured from its own
// centre, and the soft rims and shadows are one render pixel wide. `slack`
// moves the hard edges of the seams and the shadow outward (or inward).
Relief relief(int h, double edge, int x, int y, int divisor = 1, double slack = 0.0)
{
    const double keyX = (x * divisor + divisor / 2 + 0.5) / divisor;
    const double keyY = (y * divisor + divisor / 2 + 0.5) / divisor;
    const double cx = std::floor(keyX / edge), cy = std::floor((h - keyY) / edge);
    const double sx = (x + 0.5) / edge - cx - 0.5, sy = (h - (y + 0.5)) / edge - cy - 0.5;
    const double r = std::hypot(sx, sy);
    const double ppg = edge;
    const double studRad = 0.3, studHeight = 0.2, border = 0.03;

    const double light = smoothstep(-studRad, studRad, sy);
    const double rimDistance = std::fabs(r - (studRad - 0.5 * border));
    const double rimAlpha =
        rimDistance <= 0.5 * border ? 0.5 * std::clamp(ppg * (0.5 * border - rimDistance), 0.0, 1.0) : 0.0;
    double f = 0.5;
    f += (light - f) * rimAlpha;
    if (std::fabs(sx) <= studRad - 1.0 / ppg + slack && sy <= slack) {
        const double yInt = -std::sin(std::acos(sx / studRad)) * studRad;
        const double k = 0.5 * smoothstep(0.0, studHeight, (yInt - sy) * 1.5 * std::exp(-sx * sx));
        const double a = sy <= yInt ? 1.0 : std::clamp(1.0 - ppg * std::fabs(r - studRad), 0.0, 1.0);
        f += (k - f) * 0.5 * a;
    }
    if (0.5 - sx <= border + slack)
        f += (0.3 - f) * 0.3;
    if (0.5 + sy <= border + slack)
        f += (0.3 - f) * 0.3;
    return {f, static_cast<int>(cx), static_cast<int>(cy)};
}

double overlay(double base, double f)
{
    return base < 0.5 ? 2 * base * f : 1 - 2 * (1 - base) * (1 - f);
}

// Mid-grey under the relief of a pixel, as relief() gives it. A pixel whose
// centre lies exactly on the hard edge of a seam or of the shadow (30 at
// 1/4 puts whole columns there) may fall on either side of it on the GPU:
// the side nearer to the grey `rendered`.
double greyRelief(double rendered, int h, double edge, int x, int y, int divisor)
{
    const double base = 128 / 255.0;
    const double inside = overlay(base, relief(h, edge, x, y, divisor, 1e-9).value);
    const double outside = overlay(base, relief(h, edge, x, y, divisor, -1e-9).value);
    return std::fabs(inside - rendered) <= std::fabs(outside - rendered) ? inside : outside;
}

class BrickworkTest : public ::testing::Test {
protected:
    EffectSession session{"QX Brickwork"};

    std::unique_ptr<World> render(World &input)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
        EXPECT_COMMAND(session.render(input, *output), PF_Err_NONE);
        return output;
    }
};

// Over mid-grey the overlay passes the relief through: every pixel of the
// studs, rims, shadows and seams, with partial bricks at the top and right
// of a layer that is not a whole number of bricks.
TEST_F(BrickworkTest, TheReliefFollowsTheBricks)
{
    for (const auto &[w, h] : {std::pair{200, 120}, std::pair{203, 121}}) {
        SCOPED_TRACE(::testing::Message() << w << " x " << h);
        World input(w, h, k8Bit);
        input.fill(PixelValue{255, 128, 128, 128});
        const auto output = render(input);
        const double base = 128 / 255.0;
        EXPECT_TRUE(matchesModel(input, *output, [&](const StraightColour &, int x, int y) {
            const double v = overlay(base, relief(h, 30, x, y).value);
            return StraightColour{v, v, v, 1.0};
        }, 1.5));
    }
}

// The overlay cannot move 0 or 1; alpha is the input's.
TEST_F(BrickworkTest, BlackWhiteAndAlphaStayAsTheyWere)
{
    World input(90, 60, k8Bit);
    for (const PixelValue colour : {PixelValue{255, 0, 0, 0}, PixelValue{255, 255, 255, 255}, PixelValue{153, 80, 120, 200}}) {
        input.fill(colour);
        const auto output = render(input);
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x) {
                const PixelValue got = output->pixel(x, y);
                ASSERT_EQ(got.alpha, colour.alpha);
                if (colour.red == 0 || colour.red == 255) {
                    ASSERT_EQ(got, colour) << x << ", " << y;
                }
            }
    }
}

// On a horizontal ramp (bilinear reads of it are exact) each brick takes
// the colour at its cell's left edge.
TEST_F(BrickworkTest, EachBrickTakesTheColourAtItsCorner)
{
    World input(120, 60, k8Bit);
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            input.setPixel(x, y, PixelValue{255, float(2 * x), 100, 100});
    const auto output = render(input);
    EXPECT_TRUE(matchesModel(input, *output, [&](const StraightColour &, int x, int y) {
        const Relief r = relief(60, 30, x, y);
        // The left edge of brick i lies between pixels 30i - 1 and 30i;
        // the first brick's edge clamps to pixel 0.
        const double red = r.cellX == 0 ? 0.0 : (2 * (30 * r.cellX) - 1) / 255.0;
        return StraightColour{overlay(red, r.value), overlay(100 / 255.0, r.value), overlay(100 / 255.0, r.value),
                              1.0};
    }, 1.5));
}

TEST(BrickEdge, IsTheFullSizeEdgeMadeSmallerAndNeverLessThanAPixel)
{
    using Brickwork::brickEdge;
    EXPECT_EQ(brickEdge(30, 1), 30.0);
    EXPECT_EQ(brickEdge(30, 2), 15.0);
    EXPECT_EQ(brickEdge(13, 2), 6.5);
    EXPECT_EQ(brickEdge(30, 4), 7.5);
    EXPECT_DOUBLE_EQ(brickEdge(25, 3), 25.0 / 3);
    EXPECT_EQ(brickEdge(10, 16), 1.0);
    EXPECT_EQ(brickEdge(30, 0), 30.0) << "no divisor is no preview";
}

// A preview is the full render made smaller: its bricks are the full
// render's edge divided by the divisor, whole or not, so the seams, studs
// and rims of brick after brick fall where the full render's do divided by
// it (13 at 1/2 is 6.5 preview pixels, not 6; 30 at 1/4 is 7.5, not 7).
TEST_F(BrickworkTest, APreviewsBricksAreTheFullSizeBricksMadeSmaller)
{
    const struct {
        int brickSize, divisor, width, height; // full size
    } cases[] = {{13, 2, 156, 104}, {30, 4, 240, 120}, {25, 3, 150, 99}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.brickSize << " at 1/" << c.divisor);
        session.params().setFloatSlider(1, c.brickSize);
        World full(c.width, c.height, k8Bit);
        full.fill(PixelValue{255, 128, 128, 128});
        const auto preview = renderPreview(session, full, c.divisor);
        const int h = preview->height();
        const double edge = double(c.brickSize) / c.divisor;
        // The model is handed the preview's own pixels, to tell which side
        // of a hard edge a pixel on one took.
        EXPECT_TRUE(matchesModel(*preview, *preview, [&](const StraightColour &rendered, int x, int y) {
            const double v = greyRelief(rendered.red, h, edge, x, y, c.divisor);
            return StraightColour{v, v, v, 1.0};
        }, 1.5));
    }
}

// The full render takes a brick's colour between the four full-size pixels
// about its cell's corner. A preview reads the blocks that stand for them:
// on an input of flat blocks of the preview's size, each preview brick has
// the full render's colour exactly, both where the corner lies inside a
// block and where it lies on a border between blocks.
TEST_F(BrickworkTest, APreviewBrickTakesTheColourOfTheBlocksAboutTheFullSizeCorner)
{
    const struct {
        int brickSize, divisor, width, height;
    } cases[] = {{25, 3, 150, 99}, {17, 4, 136, 96}, {13, 2, 130, 78}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.brickSize << " at 1/" << c.divisor);
        session.params().setFloatSlider(1, c.brickSize);
        World full(c.width, c.height, k8Bit);
        const auto blockColour = [&](int x, int y) {
            const int bx = x / c.divisor, by = y / c.divisor;
            return PixelValue{255, float((bx * 37) % 200 + 20), float((by * 53) % 200 + 20),
                              float(((bx + by) * 23) % 200 + 20)};
        };
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                full.setPixel(x, y, blockColour(x, y));
        // The full render's colour for the brick at cell (cx, cy): the mean
        // of the full-size pixels either side of its corner, each way
        // (the one pixel there where the corner lies on the layer's edge).
        const auto fullSizeColour = [&](int cx, int cy) {
            const int cornerX = cx * c.brickSize, cornerY = c.height - cy * c.brickSize;
            double sum[3] = {};
            for (const int px : {cornerX - 1, cornerX})
                for (const int py : {cornerY - 1, cornerY}) {
                    const PixelValue p = blockColour(std::clamp(px, 0, c.width - 1), std::clamp(py, 0, c.height - 1));
                    sum[0] += p.red / 4.0;
                    sum[1] += p.green / 4.0;
                    sum[2] += p.blue / 4.0;
                }
            return std::array<double, 3>{sum[0] / 255, sum[1] / 255, sum[2] / 255};
        };
        const auto preview = renderPreview(session, full, c.divisor);
        const int h = preview->height();
        const double edge = double(c.brickSize) / c.divisor;
        EXPECT_TRUE(matchesModel(*preview, *preview, [&](const StraightColour &, int x, int y) {
            const Relief r = relief(h, edge, x, y, c.divisor);
            const auto base = fullSizeColour(r.cellX, r.cellY);
            return StraightColour{overlay(base[0], r.value), overlay(base[1], r.value), overlay(base[2], r.value),
                                  1.0};
        }, 1.5));
    }
}

// A half-size preview with half-size bricks is the full picture's grid;
// bricks never shrink below a pixel; a size the host will not hand out
// keeps its value, divided once.
TEST_F(BrickworkTest, PreviewsAndFailedReadsKeepTheGrid)
{
    World input(60, 40, k8Bit);
    input.fill(PixelValue{255, 128, 128, 128});
    session.effect().setDownsample({1, 2}, {1, 2});
    const auto half = render(input);
    EXPECT_TRUE(matchesModel(input, *half, [&](const StraightColour &, int x, int y) {
        const double v = overlay(128 / 255.0, relief(40, 15, x, y, 2).value);
        return StraightColour{v, v, v, 1.0};
    }, 1.5));
    session.effect().injection().failCheckout(1);
    for (int again = 0; again < 3; ++again)
        EXPECT_TRUE(sameImage(*render(input), *half)) << "render " << again;

    session.effect().injection().clear();
    session.params().setFloatSlider(1, 10);
    session.effect().setDownsample({1, 16}, {1, 16});
    const auto tiny = render(input);
    EXPECT_TRUE(matchesModel(input, *tiny, [&](const StraightColour &, int x, int y) {
        const double v = overlay(128 / 255.0, relief(40, 1, x, y, 16).value);
        return StraightColour{v, v, v, 1.0};
    }, 1.5));
}

} // namespace
} // namespace Orvyn::Testing
