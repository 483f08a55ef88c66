// "QX Linear Wipe" through the reference host: each feather type's
// coverage against a CPU model of the sweep in double precision, the
// direction each angle wipes from in host rows and columns, a hard edge
// with no feather, and pixel sizes that follow the preview downsample
// without shrinking again when a read fails.
#include "DeclaredParams.hpp"
#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// Parameter indices, as saved projects hold them.
constexpr PF_ParamIndex kProgress = 1, kAngle = 2, kFeather = 3, kFeatherType = 4, kShapeSize = 5;

enum Type { Alpha = 1, Lines = 2, Blocks = 3, Circles = 4 }; // pop-up choices

struct Wipe {
    double percent;  // whole percent, as the fixed slider holds it
    double degrees;
    double feather;  // pixels of the render
    Type type = Alpha;
    double shapeSize = 10;
};

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The wipe's coverage of host pixel (x, row) of a w x h frame, in double.
// Positions are those of the framebuffer: x right, y up from row 0, which
// holds the host's top row. The sweep starts at the corner from which the
// frame lies wholly ahead of a line along (sin a, cos a).
double coverage(const Wipe &wipe, int x, int row, double w, double h)
{
    const double a = wipe.degrees * std::numbers::pi / 180;
    const double onX = std::sin(a), onY = std::cos(a);
    const double px = x + 0.5, py = row + 0.5;
    double turn = std::fmod(wipe.degrees, 360.0);
    if (turn < 0)
        turn += 360;
    const int quarter = static_cast<int>(turn / 90);
    const double startX[] = {0, w, w, 0}, startY[] = {h, h, 0, 0};
    const double dist = std::fabs((px - startX[quarter]) * onY - (py - startY[quarter]) * onX);
    const double maxDist = w * std::fabs(onY) + h * std::fabs(onX);
    const double f = wipe.feather;
    const double front = (maxDist + f) * wipe.percent / 100;
    const auto ramp = [&](double at) { return f > 0 ? smoothstep(front - f, front, at) : (at >= front ? 1.0 : 0.0); };
    const double kept = dist >= front ? 1.0 : 0.0;
    const double size = wipe.shapeSize;
    // A band or cell shrinks as the ramp stands at its centre; the last,
    // whose centre lies at or beyond the far side, as it stands in the
    // middle of what of it lies inside the frame.
    const auto shrinkAt = [&](double centre) {
        return centre < maxDist ? centre : (centre - size / 2 + maxDist) / 2;
    };
    switch (wipe.type) {
    case Alpha:
        return ramp(dist);
    case Lines: {
        const double c = dist - std::fmod(dist, size) + size / 2;
        const double s = size / 2 * ramp(shrinkAt(c));
        return std::max(1 - smoothstep(s - 1, s, std::fabs(dist - c)), kept);
    }
    default: {
        // The second axis runs along the sweep line, from the line through
        // the other diagonal's first corner at right angles to it.
        const double fromX[] = {0, w, 0, w};
        const double dist2 = std::fabs((px - fromX[quarter]) * -onX - py * onY);
        const double cx = dist - std::fmod(dist, size) + size / 2;
        const double cy = dist2 - std::fmod(dist2, size) + size / 2;
        const double s = size / 2 * ramp(shrinkAt(cx));
        double shape;
        if (wipe.type == Blocks)
            shape = (1 - smoothstep(s - 1, s, std::fabs(dist - cx))) * (1 - smoothstep(s - 1, s, std::fabs(dist2 - cy)));
        else
            shape = 1 - smoothstep(s - 1, s, std::hypot(dist - cx, dist2 - cy));
        return std::max(shape, kept);
    }
    }
}

class LinearWipeTest : public ::testing::Test {
protected:
    EffectSession session{"QX Linear Wipe"};

    void set(const Wipe &wipe)
    {
        session.params().setFixedSlider(kProgress, static_cast<PF_Fixed>(wipe.percent * 65536));
        session.params().setAngle(kAngle, static_cast<PF_Fixed>(wipe.degrees * 65536));
        session.params().setSlider(kFeather, static_cast<A_long>(wipe.feather));
        session.params().setPopup(kFeatherType, wipe.type);
        session.params().setSlider(kShapeSize, static_cast<A_long>(wipe.shapeSize));
    }

    // Renders `input` with the parameters of `wipe` and compares it with
    // the model of `rendered` (the same wipe, unless the render's pixel
    // sizes differ from the parameters').
    ::testing::AssertionResult wipesAsModelled(World &input, const Wipe &wipe)
    {
        return wipesAsModelled(input, wipe, wipe);
    }
    ::testing::AssertionResult wipesAsModelled(World &input, const Wipe &wipe, const Wipe &rendered)
    {
        set(wipe);
        const auto output = renderClean(session, input);
        return coveredAsModelled(input, *output, rendered);
    }
    static ::testing::AssertionResult coveredAsModelled(const World &input, const World &output, const Wipe &wipe)
    {
        const double w = input.width(), h = input.height();
        return matchesModel(input, output, [&](const StraightColour &in, int x, int y) {
            StraightColour c = in;
            c.alpha *= coverage(wipe, x, y, w, h);
            return c;
        });
    }
};

TEST_F(LinearWipeTest, DeclaresTheParametersSavedProjectsKnow)
{
    using namespace declared;
    const DeclaredParam table[] = {
        slider(1, 1, PF_Param_FIX_SLIDER, "Progress", 0, 100, 0, 100, 0, 1, true),
        plain(2, 2, PF_Param_ANGLE, "Angle"),
        slider(3, 3, PF_Param_SLIDER, "Feather", 0, 2000, 0, 200, 200),
        popup(4, 4, "Feather Type", 4, "Alpha|Lines|Blocks|Circles"),
        slider(5, 5, PF_Param_SLIDER, "Shape Size", 1, 500, 1, 100, 10),
    };
    ASSERT_EQ(session.params().size(), std::size(table) + 1);
    EXPECT_EQ(session.effect().lastOutData().num_params, 6);
    for (const DeclaredParam &want : table)
        expectDeclared(session.params().at(want.index), want);
}

// Each feather type at the ends and the middle of the wipe, with a wide and
// a narrow feather and none, across the frame and down it. The shapes' soft
// edges put many pixels at exactly half cover, where the 8-bit layer may
// round either way, and un-premultiplying magnifies that in dark colour:
// the input is opaque white, so only the coverage is compared.
TEST_F(LinearWipeTest, EachFeatherTypeCoversAsModelled)
{
    World input(48, 24, k8Bit);
    input.fill(PixelValue{255, 255, 255, 255});
    for (Type type : {Alpha, Lines, Blocks, Circles})
        for (double degrees : {0.0, 90.0})
            for (double percent : {0.0, 25.0, 50.0, 100.0})
                for (double feather : {0.0, 12.0, 200.0}) {
                    const Wipe wipe{percent, degrees, feather, type, 8};
                    SCOPED_TRACE(::testing::Message() << "type " << type << ", angle " << degrees << ", "
                                                      << percent << " %, feather " << feather);
                    ASSERT_TRUE(wipesAsModelled(input, wipe));
                }
}

// The sweep starts at the corner the angle's quarter names, whatever the
// number of turns or the sign; a wipe that has reached 100 % leaves nothing.
TEST_F(LinearWipeTest, TheSweepFollowsTheAngleInEveryQuarter)
{
    World input(40, 28, k8Bit);
    fillColourRamp(input);
    for (double degrees : {30.0, 45.0, 120.0, 135.0, 200.0, 225.0, 300.0, 315.0, 359.9, -90.0, 630.0}) {
        const Wipe wipe{40, degrees, 12, Alpha};
        SCOPED_TRACE(degrees);
        ASSERT_TRUE(wipesAsModelled(input, wipe));
    }
    set(Wipe{100, 45, 12, Alpha});
    const auto output = renderClean(session, input);
    EXPECT_TRUE(sameImage(*output, World(40, 28, k8Bit)));
}

// 100 % leaves nothing and 0 % everything, for every feather type, angle
// and frame, also where the frame is no multiple of "Shape Size" and the
// last band or cell has its centre beyond the far side (or on it: 45 is
// one and a half shapes of 30). Before the end that last one shrinks as
// modelled.
TEST_F(LinearWipeTest, TheEndsLeaveNothingAndEverything)
{
    const struct {
        int width, height;
        double shapeSize;
    } frames[] = {{50, 28, 15}, {45, 20, 30}, {64, 36, 7}, {40, 28, 30}};
    for (const auto &frame : frames) {
        World input(frame.width, frame.height, k8Bit);
        fillColourRamp(input);
        const World nothing(frame.width, frame.height, k8Bit);
        for (Type type : {Alpha, Lines, Blocks, Circles})
            for (double degrees : {0.0, 45.0, 90.0, 200.0, 300.0})
                for (double feather : {0.0, 3.0}) {
                    SCOPED_TRACE(::testing::Message() << frame.width << " x " << frame.height << ", shape "
                                                      << frame.shapeSize << ", type " << type << ", angle "
                                                      << degrees << ", feather " << feather);
                    set(Wipe{100, degrees, feather, type, frame.shapeSize});
                    ASSERT_TRUE(sameImage(*renderClean(session, input), nothing));
                    set(Wipe{0, degrees, feather, type, frame.shapeSize});
                    ASSERT_TRUE(sameImage(*renderClean(session, input), input));
                }
    }

    World white(50, 28, k8Bit);
    white.fill(PixelValue{255, 255, 255, 255});
    for (Type type : {Lines, Blocks, Circles})
        for (double degrees : {0.0, 90.0})
            for (double percent : {90.0, 97.0})
                for (double feather : {0.0, 3.0}) {
                    const Wipe wipe{percent, degrees, feather, type, 15};
                    SCOPED_TRACE(::testing::Message() << "type " << type << ", angle " << degrees << ", "
                                                      << percent << " %, feather " << feather);
                    ASSERT_TRUE(wipesAsModelled(white, wipe));
                }
}

// What is stored under transparent pixels never shows: logos that differ
// only there wipe alike with every feather type.
TEST_F(LinearWipeTest, ColourUnderTransparencyNeverShows)
{
    World overBlack(48, 32, k8Bit), overNoise(48, 32, k8Bit);
    fillSoftLogo(overBlack, 0);
    fillSoftLogo(overNoise, 5);
    for (Type type : {Alpha, Lines, Blocks, Circles}) {
        SCOPED_TRACE(type);
        set(Wipe{40, 30, 20, type, 6});
        EXPECT_TRUE(sameImage(*renderClean(session, overNoise), *renderClean(session, overBlack)));
    }
}

// With no feather the edge is hard: at 0, 90, 180 and 270 degrees the first
// tenth of the frame to go is host column 0, the last row, the last column
// and row 0.
TEST_F(LinearWipeTest, AHardEdgeWipesFromTheStartSide)
{
    constexpr int W = 40, H = 20;
    World input(W, H, k8Bit);
    input.fill(PixelValue{255, 200, 100, 50});
    const struct {
        double degrees;
        bool (*wiped)(int x, int row);
    } cases[] = {
        {0, [](int x, int) { return x < 4; }},
        {90, [](int, int row) { return row >= H - 2; }},
        {180, [](int x, int) { return x >= W - 4; }},
        {270, [](int, int row) { return row < 2; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.degrees);
        set(Wipe{10, c.degrees, 0, Alpha});
        const auto output = renderClean(session, input);
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(output->pixel(x, row), c.wiped(x, row) ? PixelValue{} : input.pixel(x, row))
                    << x << ", " << row;
    }
}

// Progress moves in whole percent: the fixed slider is read as its integer
// part.
TEST_F(LinearWipeTest, ProgressMovesInWholePercent)
{
    World input(50, 4, k8Bit);
    fillTestImage(input, 5);
    set(Wipe{20, 0, 0, Alpha});
    const auto whole = renderClean(session, input);
    session.params().setFixedSlider(kProgress, static_cast<PF_Fixed>(20.9 * 65536));
    EXPECT_TRUE(sameImage(*renderClean(session, input), *whole));
}

// A preview at half size feathers over half as many of its pixels, and a
// read of "Feather" or "Shape Size" the host refuses keeps the sizes of the
// last render rather than halving them again.
TEST_F(LinearWipeTest, SizesFollowThePreviewAndSurviveAFailedRead)
{
    World input(32, 16, k8Bit);
    input.fill(PixelValue{255, 255, 255, 255});
    session.effect().setDownsample({1, 2}, {1, 2});
    for (Type type : {Alpha, Lines}) {
        SCOPED_TRACE(type);
        const Wipe halved{50, 0, 10, type, 4};
        ASSERT_TRUE(wipesAsModelled(input, Wipe{50, 0, 20, type, 8}, halved));
        session.effect().injection().failCheckout(kFeather);
        session.effect().injection().failCheckout(kShapeSize);
        World output(32, 16, k8Bit);
        session.render(input, output);
        session.effect().injection().allowCheckout(kFeather);
        session.effect().injection().allowCheckout(kShapeSize);
        EXPECT_TRUE(coveredAsModelled(input, output, halved));
    }
}

// Changing the type and back renders the first type again; a choice beyond
// the list is the last type.
TEST_F(LinearWipeTest, TheProgramFollowsTheFeatherType)
{
    World input(24, 12, k8Bit);
    fillTestImage(input, 7);
    set(Wipe{50, 30, 10, Lines, 4});
    const auto lines = renderClean(session, input);
    session.params().setPopup(kFeatherType, Circles);
    const auto circles = renderClean(session, input);
    EXPECT_FALSE(sameImage(*circles, *lines));
    session.params().setPopup(kFeatherType, Lines);
    EXPECT_TRUE(sameImage(*renderClean(session, input), *lines));
    session.params().setPopup(kFeatherType, 9);
    EXPECT_TRUE(sameImage(*renderClean(session, input), *circles));
}

} // namespace
} // namespace Orvyn::Testing
