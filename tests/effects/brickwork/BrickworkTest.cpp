// "QX Brickwork" through the reference host: the stud, shadow and seams of
// every brick against the relief computed on the CPU (over mid-grey, which
// the overlay leaves neutral), the brick colours, the grid anchored at the
// bottom row, and brick sizes under previews and failed reads.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "effects/generators/brickwork/BrickworkRender.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// The relief over pixel (x, y) of a W x H layer with bricks of `edge`
// pixels.
Relief relief(int w, int h, int edge, int x, int y)
{
    const double gx = double(w) / edge, gy = double(h) / edge;
    const double u = (x + 0.5) / w, v = 1.0 - (y + 0.5) / h;
    const double sx0 = u * gx, sy0 = v * gy;
    const double cx = std::floor(sx0), cy = std::floor(sy0);
    const double sx = sx0 - cx - 0.5, sy = sy0 - cy - 0.5;
    const double r = std::hypot(sx, sy);
    const double ppg = w / gx;
    const double studRad = 0.3, studHeight = 0.2, border = 0.03;

    const double light = smoothstep(-studRad, studRad, sy);
    const double rimDistance = std::fabs(r - (studRad - 0.5 * border));
    const double rimAlpha =
        rimDistance <= 0.5 * border ? 0.5 * std::clamp(ppg * (0.5 * border - rimDistance), 0.0, 1.0) : 0.0;
    double f = 0.5;
    f += (light - f) * rimAlpha;
    if (std::fabs(sx) <= studRad - 1.0 / ppg && sy <= 0.0) {
        const double yInt = -std::sin(std::acos(sx / studRad)) * studRad;
        const double k = 0.5 * smoothstep(0.0, studHeight, (yInt - sy) * 1.5 * std::exp(-sx * sx));
        const double a = sy <= yInt ? 1.0 : std::clamp(1.0 - ppg * std::fabs(r - studRad), 0.0, 1.0);
        f += (k - f) * 0.5 * a;
    }
    if (0.5 - sx <= border)
        f += (0.3 - f) * 0.3;
    if (0.5 + sy <= border)
        f += (0.3 - f) * 0.3;
    return {f, static_cast<int>(cx), static_cast<int>(cy)};
}

double overlay(double base, double f)
{
    return base < 0.5 ? 2 * base * f : 1 - 2 * (1 - base) * (1 - f);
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
            const double v = overlay(base, relief(w, h, 30, x, y).value);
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
        const Relief r = relief(120, 60, 30, x, y);
        // The left edge of brick i lies between pixels 30i - 1 and 30i;
        // the first brick's edge clamps to pixel 0.
        const double red = r.cellX == 0 ? 0.0 : (2 * (30 * r.cellX) - 1) / 255.0;
        return StraightColour{overlay(red, r.value), overlay(100 / 255.0, r.value), overlay(100 / 255.0, r.value),
                              1.0};
    }, 1.5));
}

TEST(BrickEdge, IsTheDownsampledWholeEdgeAndNeverLessThanAPixel)
{
    using Brickwork::brickEdge;
    EXPECT_EQ(brickEdge(30, 1), 30u);
    EXPECT_EQ(brickEdge(30, 2), 15u);
    EXPECT_EQ(brickEdge(25, 3), 8u);
    EXPECT_EQ(brickEdge(10, 16), 1u);
    EXPECT_EQ(brickEdge(30, 0), 30u) << "no divisor is no preview";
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
        const double v = overlay(128 / 255.0, relief(60, 40, 15, x, y).value);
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
        const double v = overlay(128 / 255.0, relief(60, 40, 1, x, y).value);
        return StraightColour{v, v, v, 1.0};
    }, 1.5));
}

} // namespace
} // namespace Orvyn::Testing
