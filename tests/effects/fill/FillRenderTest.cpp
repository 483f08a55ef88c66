// QX Fill's frames through the reference host against the CPU model: the
// solid colour in every blend mode over layer pixels of every coverage (a
// soft edge keeps its alpha, the colour under alpha 0 never shows), and
// each gradient's parameter and stops at every pixel, at full size and in
// a preview.
#include "FillFixture.hpp"

#include "ImageCompare.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr A_long kLargestValue = std::numeric_limits<A_long>::max();

// Each row one coverage (0, 1/4, 1/2, 1), each column another colour, the
// extremes 0 and 255 among them; 8-bit, the only depth the effect takes.
std::unique_ptr<World> coverageWorld()
{
    constexpr float kAlphas[] = {0, 64, 128, 255};
    auto world = std::make_unique<World>(12, 4, PF_PixelFormat_ARGB32, Host::WorldOptions{.rowPaddingPixels = 2});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x)
            world->setPixel(x, y,
                            PixelValue{kAlphas[y], static_cast<float>((x * 47) % 256),
                                       static_cast<float>(x < 6 ? 255 : (x * 91 + 40) % 256),
                                       static_cast<float>(x % 3 == 0 ? 0 : (x * 53 + 200) % 256)});
    return world;
}

struct BlendCase {
    A_long choice; // 1-based
    ModelBlend mode;
    const char *name;
};

const BlendCase kBlendCases[] = {
    {1, ModelBlend::Normal, "Normal"},   {2, ModelBlend::Multiply, "Multiply"},
    {3, ModelBlend::Add, "Add"},         {4, ModelBlend::Screen, "Screen"},
    {5, ModelBlend::Overlay, "Overlay"}, {6, ModelBlend::Replace, "Replace"},
};

// A solid fill, opaque and at 60 %, onto every coverage in each mode; a
// pixel the layer does not cover stays transparent black in all of them.
TEST_F(FillTest, SolidColourBlendsInEachMode)
{
    auto input = coverageWorld();
    for (const StraightColour fill : {StraightColour{200 / 255.0, 60 / 255.0, 120 / 255.0, 1.0},
                                      StraightColour{30 / 255.0, 220 / 255.0, 140 / 255.0, 153 / 255.0}}) {
        params().setColor(kSolidColor, pixelOf(fill));
        for (const BlendCase &c : kBlendCases) {
            SCOPED_TRACE(c.name);
            params().setPopup(kBlendMode, c.choice);
            auto output = render(*input);
            EXPECT_TRUE(matchesModel(*input, *output, [&](const StraightColour &in, int, int) {
                return blendOnto(in, fill, c.mode);
            }));
        }
    }
}

// An opaque fill in "Normal" over a soft edge covers the layer's own alpha
// and no more: every pixel keeps its alpha to the byte and shows the fill's
// colour alone, with no trace of the layer's colour round the rim. What
// lies under alpha 0 stays unseen, whatever it is.
TEST_F(FillTest, AnOpaqueFillKeepsTheLayersAlpha)
{
    World input(48, 40, PF_PixelFormat_ARGB32);
    fillSoftLogo(input, 3);
    params().setColor(kSolidColor, PF_Pixel{255, 0, 0, 255});
    auto output = render(input);
    int soft = 0;
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            const PixelValue in = input.pixel(x, y);
            const PixelValue out = output->pixel(x, y);
            ASSERT_EQ(out.alpha, in.alpha) << x << ", " << y;
            if (in.alpha == 0)
                continue;
            ASSERT_EQ(out, (PixelValue{in.alpha, 0, 0, 255})) << x << ", " << y;
            soft += in.alpha < 255 ? 1 : 0;
        }
    EXPECT_GT(soft, 50);
}

// Two layers that differ only under alpha 0 fill alike, byte for byte, in
// every mode and with a translucent fill as with an opaque one.
TEST_F(FillTest, ColourUnderTransparentPixelsNeverShows)
{
    World overBlack(48, 40, PF_PixelFormat_ARGB32);
    World overNoise(48, 40, PF_PixelFormat_ARGB32);
    fillSoftLogo(overBlack, 0);
    fillSoftLogo(overNoise, 11);
    for (const A_long type : {1, 3}) {
        params().setPopup(kFillType, type);
        params().setColor(kSolidColor, PF_Pixel{170, 40, 220, 90});
        setStops({{0.0, {0.1, 0.9, 0.3, 0.7}}, {1.0, {1.0, 0.5, 0.0, 1.0}}});
        setPoint(kRadialCenter, {20, 18});
        params().setFloatSlider(kRadialRadius, 25);
        for (const BlendCase &c : kBlendCases) {
            SCOPED_TRACE(std::string(c.name) + (type == 1 ? ", solid" : ", radial"));
            params().setPopup(kBlendMode, c.choice);
            EXPECT_TRUE(sameImage(*render(overBlack), *render(overNoise)));
        }
    }
}

// An opaque grey layer, so every pixel shows the gradient's colour and
// opacity over grey in "Normal".
std::unique_ptr<World> greyWorld(int width, int height)
{
    auto world = std::make_unique<World>(width, height, PF_PixelFormat_ARGB32);
    world->fill(PixelValue{255, 128, 128, 128});
    return world;
}

// Three stops given out of order (50 %, 20 %, 90 %), one of them at 60 %
// opacity.
const std::vector<ModelStop> kStops = {
    {0.5, {0.0, 1.0, 0.0, 0.6}},
    {0.2, {1.0, 0.0, 0.0, 1.0}},
    {0.9, {0.0, 0.0, 1.0, 1.0}},
};

struct GradientCase {
    const char *name;
    A_long fillType; // 1-based
    std::function<void(FillTest &)> configure;
    std::function<double(Point2)> t; // at a pixel centre
};

class FillGradientTest : public FillTest {
protected:
    void expectGradient(const GradientCase &c, const std::vector<ModelStop> &stops)
    {
        SCOPED_TRACE(c.name);
        auto input = greyWorld(40, 30);
        params().setPopup(kFillType, c.fillType);
        setStops(stops);
        c.configure(*this);
        auto output = render(*input);
        EXPECT_TRUE(matchesModel(*input, *output, [&](const StraightColour &in, int x, int y) {
            return blendOnto(in, stopColour(stops, c.t({x + 0.5, y + 0.5})), ModelBlend::Normal);
        }));
    }
};

TEST_F(FillGradientTest, EachTypeFollowsItsParameterThroughTheStops)
{
    const Point2 start{4, 10}, end{36, 22};
    // Pixel centres: the focal point and the sweep's centre sit on one,
    // where the direction is undefined and the first stop's colour shows.
    const Point2 centre{20.5, 15.5};
    const Point2 focal90 = focalPoint(centre, 14, 90, 0.5);
    const Point2 focal210 = focalPoint(centre, 14, 210, 1.0);
    const GradientCase cases[] = {
        {"linear", 2,
         [&](FillTest &t) {
             t.setPoint(kGradientStart, start);
             t.setPoint(kGradientEnd, end);
         },
         [&](Point2 p) { return linearT(start, end, p); }},
        {"linear, end before start", 2,
         [&](FillTest &t) {
             t.setPoint(kGradientStart, end);
             t.setPoint(kGradientEnd, start);
         },
         [&](Point2 p) { return linearT(end, start, p); }},
        {"radial, focal point at the centre", 3,
         [&](FillTest &t) {
             t.setPoint(kRadialCenter, centre);
             t.params().setFloatSlider(kRadialRadius, 14);
         },
         [&](Point2 p) { return std::min(1.0, std::hypot(p.x - centre.x, p.y - centre.y) / 14.0); }},
        {"radial, focal point half-way out at 90 degrees", 3,
         [&](FillTest &t) {
             t.setPoint(kRadialCenter, centre);
             t.params().setFloatSlider(kRadialRadius, 14);
             t.params().setAngle(kFocalAngle, fixed(90));
             t.params().setFloatSlider(kFocalDistance, 50);
         },
         [&](Point2 p) { return radialT(centre, focal90, 14, p); }},
        {"radial, focal point one pixel inside the circle", 3,
         [&](FillTest &t) {
             t.setPoint(kRadialCenter, centre);
             t.params().setFloatSlider(kRadialRadius, 14);
             t.params().setAngle(kFocalAngle, fixed(210));
             t.params().setFloatSlider(kFocalDistance, 100);
         },
         [&](Point2 p) { return radialT(centre, focal210, 14, p); }},
        {"sweep", 4, [&](FillTest &t) { t.setPoint(kSweepCenter, centre); },
         [&](Point2 p) { return sweepT(centre, p); }},
    };
    for (const GradientCase &c : cases)
        expectGradient(c, kStops);
}

// Stops that share a position are one stop with the later colour; when all
// share one the gradient is that colour everywhere.
TEST_F(FillGradientTest, StopsAtOnePositionCollapse)
{
    const Point2 start{0, 0}, end{40, 0};
    const GradientCase linear{"linear", 2,
                              [&](FillTest &t) {
                                  t.setPoint(kGradientStart, start);
                                  t.setPoint(kGradientEnd, end);
                              },
                              [&](Point2 p) { return linearT(start, end, p); }};
    expectGradient(linear, {{0.3, {1, 0, 0, 1}}, {0.7, {0, 1, 0, 1}}, {0.3, {0, 0, 1, 1}}});
    expectGradient(linear, {{0.4, {1, 0, 0, 1}}, {0.4, {0, 1, 0, 0.5}}, {0.4, {0, 0, 1, 1}}});
}

// A preview is the full frame made smaller: the points and the radius
// arrive in full-size pixels at every resolution and the effect divides
// them. The 40 x 30 layer here is a half-size preview of an 80 x 60 one;
// the focal point at 100 % stays one full-size pixel, half a render pixel,
// inside the circle.
TEST_F(FillGradientTest, APreviewDividesPointsAndRadius)
{
    const auto half = [](Point2 p) { return Point2{p.x / 2, p.y / 2}; };
    const Point2 start{8, 20}, end{72, 44};
    const Point2 centre{41, 31};
    const Point2 focal = focalPoint(centre, 28, 210, 1.0);
    const auto preview = [](FillTest &t) { t.effect().setDownsample({1, 2}, {1, 2}); };
    const GradientCase cases[] = {
        {"linear", 2,
         [&](FillTest &t) {
             preview(t);
             t.setPoint(kGradientStart, start);
             t.setPoint(kGradientEnd, end);
         },
         [&](Point2 p) { return linearT(half(start), half(end), p); }},
        {"radial, focal point on the rim", 3,
         [&](FillTest &t) {
             preview(t);
             t.setPoint(kRadialCenter, centre);
             t.params().setFloatSlider(kRadialRadius, 28);
             t.params().setAngle(kFocalAngle, fixed(210));
             t.params().setFloatSlider(kFocalDistance, 100);
         },
         [&](Point2 p) { return radialT(half(centre), half(focal), 14, p); }},
        {"sweep", 4,
         [&](FillTest &t) {
             preview(t);
             t.setPoint(kSweepCenter, centre);
         },
         [&](Point2 p) { return sweepT(half(centre), p); }},
    };
    for (const GradientCase &c : cases)
        expectGradient(c, kStops);
}

// Saved "Color Stop Amount" values beyond the menu, which the host does not
// hold to it, read as the menu's ends: 11 stops above it (the largest value
// a pop-up holds among them), 2 below. The gradient ends mid-layer, so the
// stops a count beyond 11 would add past 100 % would show.
TEST_F(FillTest, StopAmountsBeyondTheMenuReadAsItsEnds)
{
    auto input = greyWorld(40, 30);
    params().setPopup(kFillType, 2);
    setPoint(kGradientStart, {2, 0});
    setPoint(kGradientEnd, {18, 0});
    std::vector<ModelStop> eleven;
    for (int k = 0; k < 11; ++k)
        eleven.push_back({0.1 * k, {k % 2 == 0 ? 1.0 : 0.0, k / 10.0, k % 3 == 0 ? 1.0 : 0.2, 1.0}});
    setStops(eleven);
    const auto all = render(*input);
    params().setPopup(kStopAmount, 1);
    const auto two = render(*input);
    ASSERT_FALSE(sameImage(*all, *two));
    for (const auto &[value, wanted] :
         {std::pair<A_long, const std::unique_ptr<World> *>{11, &all}, {15, &all}, {kLargestValue, &all},
          {0, &two}, {-3, &two}}) {
        params().setPopup(kStopAmount, value);
        EXPECT_TRUE(sameImage(*render(*input), **wanted)) << "value " << value;
    }
}

// Parameters the host will not hand out read as a fresh instance's: a
// first render with every checkout refused is the default red in "Normal",
// and a refused radius later is 300 pixels again.
TEST_F(FillTest, RefusedParametersReadAsDefaults)
{
    auto input = coverageWorld();
    params().setPopup(kFillType, 4);
    params().setPopup(kBlendMode, 3);
    params().setColor(kSolidColor, PF_Pixel{255, 0, 0, 255});
    for (PF_ParamIndex i = 1; i <= 66; ++i)
        effect().injection().failCheckout(i);
    Host::World output(input->width(), input->height(), PF_PixelFormat_ARGB32);
    const Host::CommandRecord refused = session_.render(*input, output);
    EXPECT_COMMAND(refused, PF_Err_NONE);
    const StraightColour red{1, 0, 0, 1};
    EXPECT_TRUE(matchesModel(*input, output, [&](const StraightColour &in, int, int) {
        return blendOnto(in, red, ModelBlend::Normal);
    }));

    effect().injection().clear();
    auto grey = greyWorld(40, 30);
    params().setPopup(kFillType, 3);
    params().setPopup(kBlendMode, 1);
    setStops(kStops);
    setPoint(kRadialCenter, {20, 15});
    params().setFloatSlider(kRadialRadius, 300);
    auto wanted = render(*grey);
    params().setFloatSlider(kRadialRadius, 14);
    effect().injection().failCheckout(kRadialRadius);
    EXPECT_TRUE(sameImage(*wanted, *render(*grey)));
}

// A new type or mode makes a new program; going back gives the first
// frame again.
TEST_F(FillTest, ChangingTypeAndModeRebuildsTheProgram)
{
    auto input = coverageWorld();
    params().setColor(kSolidColor, PF_Pixel{255, 10, 200, 90});
    auto solid = render(*input);
    params().setPopup(kBlendMode, 2);
    auto multiplied = render(*input);
    EXPECT_FALSE(sameImage(*solid, *multiplied));
    params().setPopup(kFillType, 4);
    setStops({{0.0, {0, 0, 1, 1}}, {1.0, {0, 1, 0, 1}}});
    auto sweep = render(*input);
    EXPECT_FALSE(sameImage(*multiplied, *sweep));
    params().setPopup(kFillType, 1);
    params().setPopup(kBlendMode, 1);
    EXPECT_TRUE(sameImage(*solid, *render(*input)));
}

} // namespace
} // namespace Orvyn::Testing
