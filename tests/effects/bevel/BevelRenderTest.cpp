// QX 3D Bevel's pictures through the reference host: what the input gives
// (its shape only), closed forms for the ambient term, for lit flat
// interiors and for the procedural maps, the edge, the choices that swap
// programs, parameters the host will not hand out, values that would break
// a shader, and a render on a second host thread.
#include "BevelFixture.hpp"
#include "BevelModel.hpp"

#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <thread>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

// The rectangle most tests render: 96 x 64 with a border of 16 and 12.
constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr int kLeft = 16, kTop = 12, kRight = 80, kBottom = 52;

// Every pixel of the rectangle [left, right) x [top, bottom), shrunk by
// `margin`, holds what `want` gives for its (u, v) (straight 0..1 colour),
// opaque, within `tolerance` 8-bit steps.
struct Rect {
    int left, top, right, bottom;
};
constexpr Rect kRectangle{kLeft, kTop, kRight, kBottom};

::testing::AssertionResult interiorMatches(const World &output, const Rect &rect, int margin,
                                           const std::function<Vec3(double u, double v)> &want, int tolerance)
{
    for (int y = rect.top + margin; y < rect.bottom - margin; ++y) {
        for (int x = rect.left + margin; x < rect.right - margin; ++x) {
            const double u = (x + 0.5) / output.width();
            const double v = (y + 0.5) / output.height();
            const Vec3 c = want(u, v);
            const PixelValue expected{255.0f, float(toByte(c.x)), float(toByte(c.y)), float(toByte(c.z))};
            const PixelValue got = output.pixel(x, y);
            if (got.alpha != expected.alpha || std::fabs(got.red - expected.red) > tolerance ||
                std::fabs(got.green - expected.green) > tolerance || std::fabs(got.blue - expected.blue) > tolerance)
                return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): " << describePixel(got)
                                                     << ", want " << describePixel(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

Vec3 colourOf(A_u_char r, A_u_char g, A_u_char b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

TEST_F(BevelTest, TheInputGivesItsShapeOnly)
{
    World input(kWidth, kHeight, k8Bit);
    fillTestImage(input, 3);
    World recoloured(kWidth, kHeight, k8Bit);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const PixelValue p = input.pixel(x, y);
            recoloured.setPixel(x, y, PixelValue{p.alpha, 255 - p.red, float((x * 7) % 256), p.green});
        }
    }
    EXPECT_TRUE(sameImage(*render(input), *render(recoloured)));

    // With a pattern, smoothing and a reduced map as well.
    setPopup("Map Type", 3);
    params().setSlider(index("Smooth"), 3);
    setPopup("Quality", 3);
    EXPECT_TRUE(sameImage(*render(input), *render(recoloured)));
}

// Lights at intensity 0 leave the ambient share of the map's colour, on
// every pixel of the shape; outside it the relief has no height and the
// edge's hard step makes it transparent.
TEST_F(BevelTest, TheAmbientTermAloneIsTheMapColourTimesAmbient)
{
    World input(kWidth, kHeight, k8Bit);
    fillRectangle(input, kLeft, kTop, kRight, kBottom);
    lightsOff();
    World layer(40, 30, k8Bit); // a layer of its own size
    layer.fill(PixelValue{255, 240, 20, 100});
    World translucent(40, 30, k8Bit);
    translucent.fill(PixelValue{64, 240, 20, 100});
    World transparent(40, 30, k8Bit);
    transparent.fill(PixelValue{0, 240, 20, 100});

    struct Case {
        const char *what;
        std::function<void()> set;
        PixelValue inside;
    };
    const Case cases[] = {
        {"the default colour", [] {}, {255, 85, 85, 85}}, // 0.55 x 155 = 85.25
        {"another colour and ambient",
         [&] {
             setColour("Color", 200, 100, 30);
             setFloat("Ambient", 80.0);
         },
         {255, 160, 80, 24}},
        // Not the blue that an unbound texture's opaque black would give
        // after the channel swap.
        {"a custom layer without a layer: no colour to light",
         [&] {
             setFloat("Ambient", 55.0);
             setPopup("Map Type", 2);
         },
         {255, 0, 0, 0}},
        {"a custom layer", [&] { params().setLayerImage(index("Map Layer"), layer); }, {255, 132, 11, 55}},
        // A translucent pixel keeps its colour; a transparent one has none.
        {"a translucent custom layer", [&] { params().setLayerImage(index("Map Layer"), translucent); },
         {255, 132, 11, 55}},
        {"a transparent custom layer", [&] { params().setLayerImage(index("Map Layer"), transparent); },
         {255, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        const auto output = render(input);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= kLeft && x < kRight && y >= kTop && y < kBottom;
                const PixelValue want = inside ? c.inside : PixelValue{0, 0, 0, 0};
                const PixelValue got = output->pixel(x, y);
                if (largestDifference(got, want) > 1.0 && ++wrong <= 3)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << describePixel(got) << ", want " << describePixel(want);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// "Map Layer" is checked out only while "Custom Layer" maps it: the host
// would render a layer no other map shows for nothing. Switching back shows
// the layer again.
TEST_F(BevelTest, OnlyTheCustomLayerMapChecksTheMapLayerOut)
{
    World input(kWidth, kHeight, k8Bit);
    fillRectangle(input, kLeft, kTop, kRight, kBottom);
    World layer(40, 30, k8Bit);
    layer.fill(PixelValue{255, 240, 20, 100});
    params().setLayerImage(index("Map Layer"), layer);
    const std::string checkout = "checkout_param(" + std::to_string(index("Map Layer")) + ")";
    const auto checkoutsAt = [&](A_long mapType) {
        setPopup("Map Type", mapType);
        auto output = std::make_unique<World>(kWidth, kHeight, k8Bit);
        const Host::CommandRecord record = session_.render(input, *output);
        EXPECT_COMMAND(record, PF_Err_NONE);
        return std::pair(record.countCalls(checkout), std::move(output));
    };
    const auto [customFirst, customImage] = checkoutsAt(2);
    EXPECT_EQ(customFirst, 1u);
    for (const A_long mapType : {1, 3, 4, 5}) {
        SCOPED_TRACE("map type " + std::to_string(mapType));
        EXPECT_EQ(checkoutsAt(mapType).first, 0u);
    }
    const auto [customAgain, againImage] = checkoutsAt(2);
    EXPECT_EQ(customAgain, 1u);
    EXPECT_TRUE(sameImage(*againImage, *customImage));
}

struct LightSetting {
    int type; // 1 point, 2 parallel (the pop-up's choice)
    double x, y; // full-resolution layer pixels
    double heightPercent;
    double targetX, targetY;
    std::array<A_u_char, 3> colour;
    double intensityPercent;
};

struct LitCase {
    const char *what;
    std::array<LightSetting, 2> lights;
    double metallic, roughness, ambient; // percent
    int downsample;
    int quality;       // the pop-up's choice
    double bevelEnd;   // full-resolution pixels
    int margin;        // interior pixels this far inside the rectangle are flat
};

// At least "Bevel End" (and a pixel for the normal's neighbours) inside
// the shape the relief is flat: the normal points at the camera and the
// lighting has a closed form, which a wrong unit, normalisation or sign of
// z would break.
TEST_F(BevelTest, AFlatInteriorIsLitAsTheFormulaSays)
{
    const LightSetting warmPoint{1, 30, 20, 60, 0, 0, {255, 200, 120}, 5};
    const LightSetting coolPoint{1, 80, 50, 100, 0, 0, {80, 120, 255}, 8};
    const LightSetting whiteParallel{2, 10, 0, 30, 60, 40, {255, 255, 255}, 200};
    const LightSetting bluishParallel{2, 90, 64, 40, 20, 20, {120, 160, 255}, 150};
    const LitCase cases[] = {
        {"point lights", {warmPoint, coolPoint}, 40, 50, 20, 1, 1, 2, 4},
        {"parallel lights", {whiteParallel, bluishParallel}, 0, 80, 10, 1, 1, 2, 4},
        {"one of each, fully metallic", {warmPoint, bluishParallel}, 100, 20, 30, 1, 1, 2, 4},
        {"at half resolution", {warmPoint, whiteParallel}, 40, 50, 20, 2, 1, 4, 4},
        {"at low quality", {coolPoint, whiteParallel}, 60, 35, 15, 1, 3, 6, 12},
    };
    for (const LitCase &c : cases) {
        SCOPED_TRACE(c.what);
        const int divisor = c.downsample;
        effect().setDownsample({1, static_cast<A_u_long>(divisor)}, {1, static_cast<A_u_long>(divisor)});
        World input(kWidth / divisor, kHeight / divisor, k8Bit);
        fillRectangle(input, kLeft / divisor, kTop / divisor, kRight / divisor, kBottom / divisor);
        setFloat("Bevel Start", 0.0);
        setFloat("Bevel End", c.bevelEnd);
        setFloat("Metallic", c.metallic);
        setFloat("Roughness", c.roughness);
        setFloat("Ambient", c.ambient);
        setPopup("Quality", c.quality);
        std::array<LightModel, 2> lights;
        for (int i = 0; i < 2; ++i) {
            const LightSetting &s = c.lights[static_cast<std::size_t>(i)];
            const std::string prefix = i == 0 ? "L1 " : "L2 ";
            setPopup(prefix + "Type", s.type);
            setPoint(prefix + "Position", s.x, s.y);
            setFloat(prefix + "Height", s.heightPercent);
            setPoint(prefix + "Target", s.targetX, s.targetY);
            setColour(prefix + "Color", s.colour[0], s.colour[1], s.colour[2]);
            setFloat(prefix + "Intensity", s.intensityPercent);
            // Positions in units of the full layer, which equal those of the
            // render at any downsample.
            LightModel &model = lights[static_cast<std::size_t>(i)];
            model.type = s.type - 1;
            model.position = {s.x / kWidth, s.y / kHeight, -s.heightPercent / 100.0};
            model.target = {s.targetX / kWidth, s.targetY / kHeight, 0.0};
            model.colour = colourOf(s.colour[0], s.colour[1], s.colour[2]);
            model.strength = s.intensityPercent / 100.0;
        }
        SurfaceModel surface{colourOf(155, 155, 155), c.metallic / 100.0, c.roughness / 100.0, c.ambient / 100.0};

        const auto output = render(input);
        const auto model = [&](double u, double v) { return flatInteriorColour(u, v, surface, lights); };
        const Rect rendered{kLeft / divisor, kTop / divisor, kRight / divisor, kBottom / divisor};
        EXPECT_TRUE(interiorMatches(*output, rendered, c.margin / divisor, model, 2));

        // The lights do show: the comparison is not one with the ambient
        // colour alone.
        double largestLight = 0.0;
        for (double u = 0.3; u <= 0.7; u += 0.05) {
            for (double v = 0.35; v <= 0.65; v += 0.05) {
                const Vec3 lit = model(u, v);
                largestLight = std::max({largestLight, lit.x - surface.albedo.x * surface.ambient,
                                         lit.z - surface.albedo.z * surface.ambient});
            }
        }
        EXPECT_GT(largestLight * 255.0, 8.0);
    }
}

TEST_F(BevelTest, AStartBeyondTheEndIsTheSameAsTheOrderedPair)
{
    World input(kWidth, kHeight, k8Bit);
    fillDisc(input, 45, 30, 26);
    setFloat("Bevel Start", 5.0);
    setFloat("Bevel End", 30.0);
    const auto ordered = render(input);
    setFloat("Bevel Start", 30.0);
    setFloat("Bevel End", 5.0);
    EXPECT_TRUE(sameImage(*render(input), *ordered));

    setFloat("Bevel Start", 0.0);
    EXPECT_FALSE(sameImage(*render(input), *ordered)) << "the start shapes the relief";
}

// "Edge Feather" 100 % with "Edge Clip" 0: alpha rises from the edge
// inwards over the first tenth of the shaped height. Along the middle row
// of the rectangle the nearest transparent pixel is on its left.
TEST_F(BevelTest, AFullFeatherRaisesAlphaFromTheEdgeInwards)
{
    World input(kWidth, kHeight, k8Bit);
    fillRectangle(input, kLeft, kTop, kRight, kBottom);
    setFloat("Edge Feather", 100.0);
    const auto output = render(input);

    const int row = (kTop + kBottom) / 2;
    EXPECT_EQ(output->pixel(kLeft - 1, row).alpha, 0);
    const double first = output->pixel(kLeft, row).alpha;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 255);
    // Where the exact distance to the edge gives full alpha; jump flooding
    // may take a pixel more to get there.
    int full = 1;
    while (edgeAlpha(full / 100.0, 0.0, 2.2, 0.0, 1.0) < 1.0)
        ++full;
    double previous = 0;
    for (int x = kLeft; x < kLeft + 30; ++x) {
        const double alpha = output->pixel(x, row).alpha;
        EXPECT_GE(alpha, previous) << "x " << x;
        if (x - kLeft + 1 >= full + 1) {
            EXPECT_EQ(alpha, 255) << "x " << x;
        }
        previous = alpha;
    }
    EXPECT_NEAR(first, 255 * edgeAlpha(0.01, 0.0, 2.2, 0.0, 1.0), 2.0) << "one pixel in: distance 1";
}

// A "Map Type" change makes a new program; going back makes the first
// one's picture again.
TEST_F(BevelTest, SwitchingTheMapAndBackGivesTheSamePicture)
{
    World input(kWidth, kHeight, k8Bit);
    fillDisc(input, 45, 30, 26);
    const auto colour = render(input);
    setPopup("Map Type", 3);
    const auto golden = render(input);
    EXPECT_FALSE(sameImage(*golden, *colour));
    setPopup("Map Type", 1);
    EXPECT_TRUE(sameImage(*render(input), *colour));
}

// With the lights off, a flat interior shows the ambient share of the map
// at its own position. The patterns iterate sines and cosines, which a GPU
// computes a little differently: a few steps of tolerance.
TEST_F(BevelTest, TheProceduralMapsFollowTheirFormulas)
{
    World input(kWidth, kHeight, k8Bit);
    fillRectangle(input, kLeft, kTop, kRight, kBottom);
    lightsOff();
    setFloat("Bevel End", 2.0);
    struct Case {
        const char *what;
        A_long map;
        double mapSizePercent;
        double evolutionDegrees;
        Vec3 (*formula)(double, double, double, double);
    };
    const Case cases[] = {
        {"Golden", 3, 100, 0, goldenMap},
        {"Cyber Punk", 4, 1000, 90, cyberPunkMap},
        {"Rainbow", 5, 500, -45, rainbowMap},
        {"Golden, small and turned", 3, 10, 200, goldenMap},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setPopup("Map Type", c.map);
        setFloat("Map Size", c.mapSizePercent);
        params().setAngle(index("Map Evolution"), static_cast<PF_Fixed>(std::lround(c.evolutionDegrees * 65536.0)));
        const auto output = render(input);
        const double mapSize = c.mapSizePercent / 100.0;
        const double evolution = c.evolutionDegrees * 0.1;
        EXPECT_TRUE(interiorMatches(*output, kRectangle, 4,
                                    [&](double u, double v) {
                                        const Vec3 m = c.formula(u, v, mapSize, evolution);
                                        return Vec3{0.55 * m.x, 0.55 * m.y, 0.55 * m.z};
                                    },
                                    3));
    }
}

// Parameters the host will not hand out on the first render count as their
// defaults: the picture is the one all defaults give.
TEST_F(BevelTest, ParametersTheHostWillNotHandOutCountAsTheirDefaults)
{
    World input(kWidth, kHeight, k8Bit);
    fillDisc(input, 45, 30, 26);
    for (PF_ParamIndex i = 1; i < static_cast<PF_ParamIndex>(params().size()); ++i)
        effect().injection().failCheckout(i);
    const auto unread = render(input);
    for (PF_ParamIndex i = 1; i < static_cast<PF_ParamIndex>(params().size()); ++i)
        effect().injection().allowCheckout(i);
    EXPECT_TRUE(sameImage(*unread, *render(input), 1.0));
}

// Pop-up values beyond their choices are taken as the last choice: they
// pick a program and size the map, and must never index past either.
TEST_F(BevelTest, PopUpValuesBeyondTheirChoicesCountAsTheLast)
{
    World input(kWidth, kHeight, k8Bit);
    fillDisc(input, 45, 30, 26);
    struct Case {
        const char *name;
        A_long last;
        A_long beyond;
    };
    const Case cases[] = {{"Map Type", 5, 9}, {"Quality", 3, 7}, {"L1 Type", 2, 4}, {"L2 Type", 2, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setPopup(c.name, c.last);
        const auto last = render(input);
        setPopup(c.name, c.beyond);
        EXPECT_TRUE(sameImage(*render(input), *last));
        setPopup(c.name, 1);
    }
}

// "L1 Height" 0 is a valid value: a point light then sits on the pixel
// below it, and a parallel light whose target is its position has no
// direction at all. Such a light gives nothing (and no NaN).
TEST_F(BevelTest, ALightWithoutDirectionGivesNothing)
{
    World input(kWidth, kHeight, k8Bit);
    fillRectangle(input, kLeft, kTop, kRight, kBottom);
    setFloat("Bevel End", 2.0);
    setFloat("L2 Intensity", 0.0);
    setFloat("L1 Intensity", 0.0);
    const auto unlit = render(input);

    setFloat("L1 Intensity", 100.0);
    setFloat("L1 Height", 0.0);
    setPopup("L1 Type", 2);
    setPoint("L1 Position", 40, 30);
    setPoint("L1 Target", 40, 30);
    EXPECT_TRUE(sameImage(*render(input), *unlit)) << "parallel light along no direction";

    // A point light on the centre of pixel (40, 30): that pixel keeps the
    // ambient colour.
    setPopup("L1 Type", 1);
    setPoint("L1 Position", 40.5, 30.5);
    const auto lit = render(input);
    EXPECT_EQ(lit->pixel(40, 30), unlit->pixel(40, 30)) << describePixel(lit->pixel(40, 30));
}

// "Bevel End" 0 (and so "Bevel Start" 0) leaves no distance to rise over:
// the whole shape shows flat at full height.
TEST_F(BevelTest, AnEndAtZeroShowsTheShapeFlat)
{
    World input(kWidth, kHeight, k8Bit);
    fillRectangle(input, kLeft, kTop, kRight, kBottom);
    lightsOff();
    setFloat("Bevel Start", 0.0);
    setFloat("Bevel End", 0.0);
    const auto output = render(input);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= kLeft && x < kRight && y >= kTop && y < kBottom;
            const PixelValue want = inside ? PixelValue{255, 85, 85, 85} : PixelValue{0, 0, 0, 0};
            ASSERT_LE(largestDifference(output->pixel(x, y), want), 1.0)
                << "(" << x << ", " << y << "): " << describePixel(output->pixel(x, y));
        }
    }
}

// Values outside the parameters' ranges, which a host does not send but
// this one passes on, render as the nearest end of the range does: a gamma
// of 0 would divide by zero, a roughness of 0 make the specular term 0 / 0,
// a map size far below its range make the pattern loops run without end.
// Each row sets one parameter; the rest keep the defaults, with the
// "Rainbow" map so that the map size shows.
TEST_F(BevelTest, ValuesOutsideTheRangesRenderAsTheirLimits)
{
    struct Row {
        const char *name;
        double outside, limit;
    };
    const Row rows[] = {
        {"Gamma", 0.0, 0.1},          {"Gamma", -3.0, 0.1},     {"Gamma", 1e6, 10.0},
        {"Roughness", 0.0, 5.0},      {"Roughness", 400.0, 100.0}, {"Map Size", -1e9, 10.0},
        {"Map Size", 1e9, 1000.0},
    };
    World input(kWidth, kHeight, k8Bit);
    fillDisc(input, 45, 30, 26);
    setPopup("Map Type", 5);
    for (const Row &row : rows) {
        setFloat(row.name, row.limit);
        const auto atLimit = render(input);
        setFloat(row.name, row.outside);
        const auto outside = render(input);
        EXPECT_TRUE(sameImage(*outside, *atLimit)) << row.name << " " << row.outside << " against " << row.limit;
        setFloat(row.name, params().at(index(row.name)).declared().u.fs_d.default_value);
    }

    // A negative smooth blurs nothing, as 0 does.
    params().setSlider(index("Smooth"), 0);
    const auto unsmoothed = render(input);
    params().setSlider(index("Smooth"), -4);
    EXPECT_TRUE(sameImage(*render(input), *unsmoothed));

    // An end distance beyond any layer still renders.
    setFloat("Bevel End", 1e12);
    const auto farEnd = render(input);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_TRUE(std::isfinite(farEnd->pixel(x, y).red)) << x << ", " << y;
}

// The host may render on any thread; the plug-in's second thread runs in a
// context of its own, which needs vertex arrays of its own.
TEST_F(BevelTest, ARenderOnAnotherHostThreadGivesTheSamePicture)
{
    World input(kWidth, kHeight, k8Bit);
    fillDisc(input, 45, 30, 26);
    params().setSlider(index("Smooth"), 4);
    setPopup("Quality", 2);
    const auto here = render(input);

    World there(kWidth, kHeight, k8Bit);
    Host::CommandRecord record;
    std::thread other([&] { record = session_.render(input, there); });
    other.join();
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_TRUE(sameImage(there, *here));
    EXPECT_TRUE(sameImage(*render(input), *here));
}

} // namespace
} // namespace Orvyn::Testing
