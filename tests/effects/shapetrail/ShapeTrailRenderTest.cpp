// QX Shape Trail's frames through the reference host: whole trails against
// the CPU model (every shape, both fills and edges, over the input and over
// transparency, placements that mirror the layer or cannot be inverted),
// then invariants that need no model, the preview downsample, refused
// checkouts, program changes and instance counts beyond the slider.
#include "ShapeTrailFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Orvyn::Testing {
namespace {

constexpr double kTolerance = 2.0 / 255.0;

struct TrailCase {
    const char *name;
    TrailModel model;
};

TrailModel base()
{
    TrailModel m;
    m.size1 = 10;
    m.size2 = 3;
    m.center = {24, 16};
    m.edgeSize = 4;
    m.edgeColour = {0.8, 0.1, 0.05, 1.0};
    m.edgeOpacity = 0.6;
    return m;
}

std::vector<TrailCase> trailCases()
{
    std::vector<TrailCase> cases;
    {
        TrailModel m = base();
        m.instances = 3;
        m.size1Step = 2;
        m.positionStep = {3, -2};
        m.scaleStep = {0.1, 0.05};
        m.rotationStep = 15;
        m.opacityStep = 0.2;
        cases.push_back({"circle trail with every step, shadow, over the input", m});
    }
    {
        TrailModel m = base();
        m.shape = 2;
        m.size1 = 12;
        m.size2 = 5;
        m.rotation = 30;
        m.fillOutside = false;
        m.transparentBackground = true;
        m.shadow = false;
        m.edgeSize = 2;
        m.edgeColour = {0.1, 0.2, 1.0, 0.9};
        m.edgeOpacity = 0.8;
        m.instances = 4;
        m.size2Step = -1;
        m.positionStep = {-4, 1};
        m.scaleStep = {-0.1, 0.1};
        m.rotationStep = -20;
        m.opacityStep = 0.1;
        cases.push_back({"ring, stroke, fill inside, over transparency", m});
    }
    {
        TrailModel m = base();
        m.shape = 4;
        m.size1 = 7;
        m.center = {20, 14};
        m.rotation = 90;
        m.fillOutside = false;
        m.instances = 2;
        m.positionStep = {-40, -25};
        m.scaleStep = {0, 0};
        cases.push_back({"turned triangle whose second instance mirrors the layer", m});
    }
    {
        TrailModel m = base();
        m.shape = 1;
        m.size1 = 6;
        m.instances = 12;
        m.scaleStep = {0.1, 0.1};
        m.positionStep = {1, 0};
        m.opacityStep = 0.05;
        m.edgeSize = 0;
        cases.push_back({"twelve instances: the tenth cannot be inverted, later ones turn over", m});
    }
    {
        TrailModel m = base();
        m.shape = 5;
        m.size1 = 6;
        m.size2 = 3;
        m.instances = 20;
        m.rotationStep = 18;
        m.scaleStep = {0.03, 0.02};
        m.positionStep = {0.5, 0.25};
        m.transparentBackground = true;
        cases.push_back({"twenty rectangles", m});
    }
    // Every other shape, cut out and shown inside, with a stroke.
    const char *const others[] = {"cross", "hexagon", "octagon", "T shape", "chevron"};
    const int shapes[] = {3, 6, 7, 8, 9};
    for (int k = 0; k < 5; ++k) {
        TrailModel m = base();
        m.shape = shapes[k];
        m.size1 = shapes[k] == 3 || shapes[k] == 8 ? 20 : 9;
        m.size2 = 4;
        m.rotation = 10;
        m.fillOutside = k % 2 == 0;
        m.shadow = false;
        m.edgeSize = 1;
        m.instances = 2;
        m.positionStep = {6, 3};
        m.scaleStep = {0.2, 0.1};
        cases.push_back({others[k], m});
    }
    return cases;
}

TEST_F(ShapeTrailTest, TrailsMatchTheModel)
{
    auto input = gradientWorld(48, 32);
    const RgbaImage straight = straightImage(*input);
    for (const TrailCase &c : trailCases()) {
        SCOPED_TRACE(c.name);
        configure(c.model);
        auto output = render(*input);
        EXPECT_TRUE(matchesPremultiplied(*output, renderTrail(straight, c.model), kTolerance));
    }
}

// Trails cut out on transparency, each instance showing the layer inside
// its shape with its edge outside: an instance is left out of the pixels
// it cannot reach, so wherever it does reach (to a stroke's soft rim, to a
// polygon's corners, with sizes grown step by step and frames turned and
// scaled), it must show as the model says. Every shape, with a stroke or a
// shadow, and a trail whose last instances fade out entirely.
TEST_F(ShapeTrailTest, CutOutTrailsShowAsFarAsTheyReach)
{
    struct CutOut {
        int shape;
        double size1, size2;
        bool shadow;
    };
    const CutOut shapes[] = {
        {1, 6, 0, false}, {2, 8, 3, true},  {3, 16, 3, false}, {4, 4, 0, false}, {5, 7, 4, true},
        {6, 6, 0, false}, {7, 6, 0, true},  {8, 14, 3, false}, {9, 5, 0, false},
    };
    auto input = gradientWorld(64, 48);
    const RgbaImage straight = straightImage(*input);
    for (const CutOut &c : shapes) {
        SCOPED_TRACE("shape " + std::to_string(c.shape));
        TrailModel m = base();
        m.shape = c.shape;
        m.size1 = c.size1;
        m.size2 = c.size2;
        m.center = {40, 18};
        m.rotation = 20;
        m.fillOutside = false;
        m.transparentBackground = true;
        m.shadow = c.shadow;
        m.edgeSize = c.shadow ? 5 : 3;
        m.edgeOpacity = 1.0;
        m.instances = 6;
        m.size1Step = 1.5;
        m.positionStep = {7, -5};
        m.scaleStep = {0.12, -0.08};
        m.rotationStep = 25;
        m.opacityStep = 0.3; // 1, 0.7, 0.4, 0.1, then nothing
        configure(m);
        auto output = render(*input);
        EXPECT_TRUE(matchesPremultiplied(*output, renderTrail(straight, m), kTolerance));
    }
}

// Two settings that must render the same frame.
struct Invariant {
    const char *name;
    TrailModel first;
    TrailModel second; // renders the same as `first`
};

TEST_F(ShapeTrailTest, RendersThatMustAgree)
{
    TrailModel trail = base();
    trail.instances = 5;
    trail.positionStep = {4, 2};
    trail.rotationStep = 10;
    trail.opacityStep = 0.25;
    TrailModel four = trail;
    four.instances = 4;
    TrailModel opaqueStep = trail;
    opaqueStep.instances = 6;
    opaqueStep.opacityStep = 1.0;
    TrailModel one = trail;
    one.instances = 1;
    TrailModel many = trail;
    many.instances = 20;
    TrailModel capped = many;
    capped.instances = 25; // beyond the slider, which the host does not enforce

    const Invariant invariants[] = {
        {"opacity steps of 25 %: the fifth instance is invisible", trail, four},
        {"an opacity step of 100 % leaves instance 0 alone", opaqueStep, one},
        {"more than 20 instances draw 20", capped, many},
    };
    auto input = gradientWorld(40, 30);
    for (const Invariant &c : invariants) {
        SCOPED_TRACE(c.name);
        configure(c.first);
        auto first = render(*input);
        configure(c.second);
        auto second = render(*input);
        EXPECT_TRUE(sameImage(*first, *second, 1.0));
    }
}

// A stroke along the rim of a large circle, whose outline crosses a strip
// almost straight: across it, the solid band is as many pixels wide as
// asked, on the hidden side of the cut whichever side that is.
TEST_F(ShapeTrailTest, StrokesAreAsWideAsAsked)
{
    auto input = makeWorld(64, 8, [](int, int) { return Rgba{1, 1, 1, 1}; });
    for (const bool fillOutside : {true, false}) {
        for (const int width : {0, 2, 5, 10}) {
            SCOPED_TRACE(std::string(fillOutside ? "fill outside, " : "fill inside, ") + std::to_string(width));
            TrailModel m;
            m.shape = 1;
            m.size1 = 300;
            m.center = {-268, 4}; // the outline crosses the middle row at x = 32
            m.fillOutside = fillOutside;
            m.shadow = false;
            m.edgeSize = width;
            m.edgeColour = {0, 0, 0, 1};
            m.edgeOpacity = 1;
            configure(m);
            auto output = render(*input);
            int black = 0;
            int first = -1;
            for (int x = 0; x < 64; ++x) {
                const Host::PixelValue p = output->pixel(x, 4);
                if (p.alpha == 255 && p.red + p.green + p.blue <= 3) {
                    ++black;
                    first = first < 0 ? x : first;
                }
            }
            EXPECT_GE(black, width - 1);
            EXPECT_LE(black, width + 1);
            // Inside the circle for "Fill Outside", outside it for "Fill Inside".
            if (black > 0) {
                EXPECT_TRUE(fillOutside ? first + black <= 33 : first >= 31) << first;
            }
        }
    }
}

// Edges that must not show: the layer comes back as it went in.
TEST_F(ShapeTrailTest, InvisibleEdgesGiveTheInputBack)
{
    TrailModel noOpacity = base();
    noOpacity.edgeOpacity = 0.0;
    TrailModel noWidth = base();
    noWidth.edgeSize = 0.0;
    noWidth.edgeOpacity = 1.0;
    // Not offered by the slider, but the host does not enforce its range.
    TrailModel negativeWidth = noWidth;
    negativeWidth.edgeSize = -5.0;
    TrailModel clearColour = base();
    clearColour.edgeColour.a = 0.0;
    clearColour.edgeOpacity = 1.0;
    const TrailCase cases[] = {
        {"shadow opacity 0", noOpacity},
        {"shadow size 0", noWidth},
        {"a negative shadow size", negativeWidth},
        {"a transparent shadow colour", clearColour},
    };
    auto input = makeWorld(40, 30, [](int x, int y) { return Rgba{x / 39.0, 0.7, y / 29.0, 1.0}; });
    for (const TrailCase &c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.model);
        auto output = render(*input);
        EXPECT_TRUE(sameImage(*output, *input, 1.0));
    }
}

// Over the layer itself, instance 0 alone with no visible edge shows the
// part of the layer its shape keeps, in place, in front of the rest: the
// two make up the layer once, so a translucent layer comes back as it went
// in, whether the shape covers it, lies inside it or crosses it, its soft
// rim included. Premultiplied, within a step: the layer the effect draws
// into stores premultiplied colour in 8 bits.
TEST_F(ShapeTrailTest, InstanceZeroAloneGivesATranslucentLayerBackOnce)
{
    struct Cut {
        const char *name;
        int shape;
        double size1, size2;
        Point center;
        bool fillOutside;
    };
    const Cut cuts[] = {
        {"fill inside, a circle covering the layer", 1, 2000, 2000, {24, 16}, false},
        {"fill inside, a rectangle covering the layer", 5, 2000, 2000, {24, 16}, false},
        {"fill outside, a small circle", 1, 4, 0, {30, 12}, true},
        {"fill outside, a small turned hexagon", 6, 5, 0, {14, 20}, true},
        {"fill inside, a ring crossing the frame", 2, 20, 8, {20, 16}, false},
        {"fill outside, a cross crossing the frame", 3, 30, 4, {26, 14}, true},
    };
    // Bands of alpha 0 to 1 across colour ramps.
    const double alphas[] = {0.0, 30 / 255.0, 124 / 255.0, 200 / 255.0, 254 / 255.0, 1.0};
    auto input = makeWorld(48, 32, [&alphas](int x, int y) {
        return Rgba{x / 47.0, 0.8 - y / 62.0, 0.3 + 0.4 * ((x + y) % 2), alphas[x / 8]};
    });
    for (const Cut &c : cuts) {
        SCOPED_TRACE(c.name);
        TrailModel m = base();
        m.shape = c.shape;
        m.size1 = c.size1;
        m.size2 = c.size2;
        m.center = c.center;
        m.rotation = 30;
        m.fillOutside = c.fillOutside;
        m.edgeOpacity = 0.0;
        m.instances = 1;
        configure(m);
        auto output = render(*input);
        EXPECT_TRUE(matchesPremultiplied(*output, premultipliedImage(*input), 1.0 / 255.0));
    }
}

// Over transparency, a shadow inside a cut-out is the shadow's colour alone:
// the input hidden under the cut never tints it.
TEST_F(ShapeTrailTest, AShadowOverTransparencyCarriesOnlyItsColour)
{
    TrailModel m = base();
    m.size1 = 12;
    m.transparentBackground = true;
    m.edgeColour = {0, 0, 0, 1};
    m.edgeOpacity = 0.4;
    m.edgeSize = 10;
    configure(m);
    auto input = makeWorld(48, 32, [](int, int) { return Rgba{0.9, 0.8, 0.7, 1.0}; });
    auto output = render(*input);
    int shaded = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            const double d = shapeDistance(1, {x + 0.5, y + 0.5}, m.center, m.size1, 0);
            if (d > 0.0)
                continue;
            const Host::PixelValue p = output->pixel(x, y);
            const double edge = edgeOf(d, m.edgeSize, true);
            EXPECT_NEAR(p.alpha, 255 * 0.4 * edge * edge, 1.0) << x << ", " << y;
            if (p.alpha > 0) {
                ++shaded;
                EXPECT_EQ(p.red + p.green + p.blue, 0.0f) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(shaded, 100);
}

// A preview at half resolution is the full frame made smaller: the host
// hands over a half-size input, and the sizes, steps and centre, all in
// full-size pixels, are halved by the effect (the centre after it is taken
// in whole pixels: 25 gives 12.5).
TEST_F(ShapeTrailTest, HalvesSizesStepsAndCentreAtAHalfResolutionPreview)
{
    TrailModel half = base();
    half.size1 = 5;
    half.center = {12.5, 8};
    half.edgeSize = 2;
    half.instances = 2;
    half.positionStep = {3, 1};
    half.size1Step = 1;
    effect().setDownsample({1, 2}, {1, 2});
    configure(half, 2);
    auto input = gradientWorld(24, 16);
    auto output = render(*input);
    EXPECT_TRUE(matchesPremultiplied(*output, renderTrail(straightImage(*input), half), kTolerance));
}

// A parameter the host will not hand out ends the reading there: what
// follows reads as a cleared record, the frame is still rendered and the
// command succeeds, and only what was checked out is checked in.
TEST_F(ShapeTrailTest, ARefusedCheckoutStopsTheReadingButNotTheRender)
{
    auto input = gradientWorld(32, 24);
    configure(base());

    effect().injection().failCheckout(10);
    Host::World output(32, 24, k8Bit);
    const Host::CommandRecord shadowSize = renderRecord(*input, output);
    EXPECT_COMMAND(shadowSize, PF_Err_NONE);
    // No instance is left: the background alone.
    EXPECT_TRUE(matchesPremultiplied(output, premultipliedImage(*input), kTolerance));
    EXPECT_EQ(shadowSize.countCalls("checkout_param"), shadowSize.countCalls("checkin_param") + 1);
    effect().injection().allowCheckout(10);

    // Without a shape there is nothing to draw: transparent black.
    effect().injection().failCheckout(1);
    const Host::CommandRecord shape = renderRecord(*input, output);
    EXPECT_COMMAND(shape, PF_Err_NONE);
    auto transparent = makeWorld(32, 24, [](int, int) { return Rgba{}; });
    EXPECT_TRUE(sameImage(output, *transparent));
    effect().injection().allowCheckout(1);

    // And everything is back once the host hands them out again.
    auto restored = render(*input);
    EXPECT_TRUE(matchesPremultiplied(*restored, renderTrail(straightImage(*input), base()), kTolerance));
}

TEST_F(ShapeTrailTest, AChangedShapeRebuildsTheProgram)
{
    auto input = gradientWorld(32, 24);
    TrailModel m = base();
    configure(m);
    auto circle = render(*input);
    params().setPopup(1, 2);
    auto ring = render(*input);
    params().setPopup(1, 1);
    auto again = render(*input);
    EXPECT_TRUE(sameImage(*circle, *again));
    EXPECT_FALSE(sameImage(*circle, *ring, 1.0));
}

// What lies under alpha 0 never shows: a logo over black and the same logo
// over bright noise give the same bytes, through turned and scaled
// instances that resample the layer, over the input and over
// transparency.
TEST_F(ShapeTrailTest, ColourUnderTransparentPixelsNeverShows)
{
    Host::World overBlack(48, 40, k8Bit);
    Host::World overNoise(48, 40, k8Bit);
    fillSoftLogo(overBlack, 0);
    fillSoftLogo(overNoise, 8);
    TrailModel m = base();
    m.instances = 4;
    m.positionStep = {3.5, -2};
    m.scaleStep = {0.15, 0.1};
    m.rotationStep = 25;
    m.opacityStep = 0.2;
    for (const bool transparent : {false, true}) {
        m.transparentBackground = transparent;
        configure(m);
        EXPECT_TRUE(sameImage(*render(overBlack), *render(overNoise))) << "transparent " << transparent;
    }
}

// Counts the host may send though the slider stops at 1: none draws the
// background alone.
TEST_F(ShapeTrailTest, NoInstanceLeavesTheBackground)
{
    auto input = gradientWorld(32, 24);
    for (const A_long count : {0, -3}) {
        SCOPED_TRACE(count);
        configure(base());
        params().setSlider(18, count);
        auto output = render(*input);
        EXPECT_TRUE(matchesPremultiplied(*output, premultipliedImage(*input), kTolerance));
    }
}

} // namespace
} // namespace Orvyn::Testing
