// QX Simple Cylinder through the reference host: the tube's outline against
// its mesh seen through a pinhole, the picture's orientation on it, the far
// side seen through what is transparent or translucent on the near side,
// the frames that draw nothing, and cameras that cannot see the tube as
// usual.
#include "DegenerateCameras.hpp"
#include "MeshTestImages.hpp"
#include "MeshViewModel.hpp"
#include "PlacementParams.hpp"

#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::LayerChoice;
using Host::PixelValue;
using Host::World;

constexpr int kWidth = 96;
constexpr int kHeight = 64;

constexpr PF_ParamIndex kTexture = 1;
constexpr PF_ParamIndex kTopRadius = 2;
constexpr PF_ParamIndex kBottomRadius = 3;
constexpr PF_ParamIndex kRadialSegments = 4;
constexpr PF_ParamIndex kHeightSegments = 5;
constexpr PF_ParamIndex kProgressStart = 6;
constexpr PF_ParamIndex kProgressEnd = 7;
constexpr PF_ParamIndex kUvGroup = 8;
constexpr PF_ParamIndex kUvScaleX = 11;
constexpr PF_ParamIndex kRotationX = 20;
constexpr PF_ParamIndex kRotationY = 21;
constexpr PF_ParamIndex kScaleX = 25;

// Opaque quadrants: red top left, blue top right, green bottom left, yellow
// bottom right.
std::unique_ptr<World> quadrants() { return quadrantImage(kWidth, kHeight, kRed, kBlue, kGreen, kYellow); }

struct Tube {
    double topRadius = 30;
    double bottomRadius = 30;
    int radialSegments = 10;
    int heightSegments = 1;
    double progressStart = 0; // percent
    double progressEnd = 100;
    double rotationY = 0; // degrees
    double height = kHeight; // the texture layer's
};

// The tube's grid points in mesh space, placed; as tall as the layer.
std::vector<Point3> gridPoints(const Tube &tube)
{
    std::vector<Point3> points;
    const double start = tube.progressStart / 100 * 2 * std::numbers::pi;
    const double length = tube.progressEnd / 100 * 2 * std::numbers::pi - start;
    Placement placement;
    placement.rotationDegrees.y = tube.rotationY;
    for (int iy = 0; iy <= tube.heightSegments; ++iy) {
        const double v = static_cast<double>(iy) / tube.heightSegments;
        const double radius = tube.topRadius + v * (tube.bottomRadius - tube.topRadius);
        for (int ix = 0; ix <= tube.radialSegments; ++ix) {
            const double theta = start + length * ix / tube.radialSegments;
            points.push_back(place(placement, {radius * std::sin(theta), tube.height / 2.0 - v * tube.height,
                                               radius * std::cos(theta)}));
        }
    }
    return points;
}

class SimpleCylinderTest : public ::testing::Test {
protected:
    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }

    std::unique_ptr<World> render(PF_Err expected = PF_Err_NONE)
    {
        auto output = std::make_unique<World>(kWidth, kHeight, k8Bit);
        EXPECT_COMMAND(session_.render(*input_, *output), expected);
        EXPECT_TRUE(output->integrityProblems().empty());
        return output;
    }

    void set(const Tube &tube)
    {
        params().setFloatSlider(kTopRadius, tube.topRadius);
        params().setFloatSlider(kBottomRadius, tube.bottomRadius);
        params().setSlider(kRadialSegments, tube.radialSegments);
        params().setSlider(kHeightSegments, tube.heightSegments);
        params().setFloatSlider(kProgressStart, tube.progressStart);
        params().setFloatSlider(kProgressEnd, tube.progressEnd);
        params().setAngle(kRotationY, static_cast<PF_Fixed>(tube.rotationY * 65536.0));
    }

    // Where the tube covers: the hull of its grid seen through the default
    // camera. The camera stands level between the tube's rims, so the open
    // ends never show a gap in the outline.
    static std::vector<ScreenPoint> outline(const Tube &tube)
    {
        const Host::HostCamera camera = Host::defaultCamera(kWidth, kHeight);
        std::vector<ScreenPoint> screen;
        for (const Point3 &p : gridPoints(tube))
            screen.push_back(project(camera, kWidth, kHeight, p));
        return convexHull(screen);
    }

    EffectSession session_{"QX Simple Cylinder"};
    std::unique_ptr<World> input_ = quadrants();
};

struct OutlineCase {
    const char *name;
    Tube tube;
    friend void PrintTo(const OutlineCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleCylinderOutline : public SimpleCylinderTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(SimpleCylinderOutline, CoversWhereItsMeshProjects)
{
    set(GetParam().tube);
    EXPECT_TRUE(coverageIs(*render(), outline(GetParam().tube)));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SimpleCylinderOutline,
    ::testing::Values(OutlineCase{"Tube", {}}, OutlineCase{"ThreeBandsSameSides", {.heightSegments = 3}},
                      OutlineCase{"Cone", {.topRadius = 0, .bottomRadius = 36}},
                      OutlineCase{"HalfTube", {.progressEnd = 50}},
                      OutlineCase{"TurnedPrism", {.topRadius = 40, .bottomRadius = 25, .radialSegments = 3,
                                                  .rotationY = 20}}),
    [](const auto &info) { return std::string(info.param.name); });

// Every shape parameter, and the texture layer's height, rebuilds the tube
// on the frame it changes.
TEST_F(SimpleCylinderTest, EveryShapeChangeReshapesTheTube)
{
    Tube tube;
    set(tube);
    EXPECT_TRUE(coverageIs(*render(), outline(tube)));
    const auto shorter = quadrantImage(kWidth, 40, kRed, kBlue, kGreen, kYellow);
    const struct {
        const char *change;
        void (*apply)(Tube &);
    } changes[] = {
        {"top radius", [](Tube &t) { t.topRadius = 20; }},
        {"bottom radius", [](Tube &t) { t.bottomRadius = 40; }},
        {"radial segments", [](Tube &t) { t.radialSegments = 5; }},
        {"height segments", [](Tube &t) { t.heightSegments = 4; }},
        // Halves whose seams face the viewer and the back keep the outline a
        // hull; start and end together on the back seam leave no arc at all.
        {"progress end", [](Tube &t) { t.progressEnd = 50; }},
        {"progress start", [](Tube &t) { t.progressStart = 50; }},
        {"progress end", [](Tube &t) { t.progressEnd = 100; }},
    };
    for (const auto &step : changes) {
        step.apply(tube);
        set(tube);
        const auto output = render();
        if (tube.progressStart == tube.progressEnd)
            EXPECT_TRUE(isEmpty(*output)) << step.change;
        else
            EXPECT_TRUE(coverageIs(*output, outline(tube))) << step.change;
    }
    params().setLayerImage(kTexture, *shorter);
    tube.height = 40;
    EXPECT_TRUE(coverageIs(*render(), outline(tube))) << "texture height";
}

// The seam faces the viewer: just right of it the picture's left edge, just
// left of it the right edge; the picture's top at the top.
TEST_F(SimpleCylinderTest, ThePictureStartsAtTheFrontSeamAndStandsUpright)
{
    set({});
    const auto output = render();
    EXPECT_EQ(output->pixel(kWidth / 2 + 3, kHeight / 2 - 12), kRed);
    EXPECT_EQ(output->pixel(kWidth / 2 - 4, kHeight / 2 - 12), kBlue);
    EXPECT_EQ(output->pixel(kWidth / 2 + 3, kHeight / 2 + 12), kGreen);
    EXPECT_EQ(output->pixel(kWidth / 2 - 4, kHeight / 2 + 12), kYellow);
}

// No texture, no tube: a layer the host does not hand out after a frame that
// had one, and a layer set to none. The first frame shows the effect's own
// layer, whose texture (the input's) lives on into the next frame: the
// texture of the frame before must be forgotten, not merely deleted.
TEST_F(SimpleCylinderTest, DrawsNothingWithoutATexture)
{
    set({});
    EXPECT_FALSE(isEmpty(*render()));
    effect().injection().failCheckout(kTexture);
    EXPECT_TRUE(isEmpty(*render())) << "the host withholds the effect's own layer";
    effect().injection().allowCheckout(kTexture);

    const auto picture = quadrants();
    params().setLayerImage(kTexture, *picture);
    EXPECT_FALSE(isEmpty(*render()));
    effect().injection().failCheckout(kTexture);
    EXPECT_TRUE(isEmpty(*render())) << "the host withholds another layer";
    effect().injection().allowCheckout(kTexture);
    params().setLayer(kTexture, LayerChoice::None);
    EXPECT_TRUE(isEmpty(*render())) << "no layer";
}

// A segment count below one is taken as one: the band of the default.
TEST_F(SimpleCylinderTest, NoHeightSegmentsDrawOneBand)
{
    set({});
    params().setSlider(kHeightSegments, 0);
    EXPECT_TRUE(coverageIs(*render(), outline({})));
}

// Segment counts the host does not hand out on the first frame take their
// defaults: ten around, one band high.
TEST_F(SimpleCylinderTest, UnreadSegmentCountsTakeTheirDefaults)
{
    set({.radialSegments = 4, .heightSegments = 3});
    effect().injection().failCheckout(kRadialSegments);
    effect().injection().failCheckout(kHeightSegments);
    EXPECT_TRUE(coverageIs(*render(), outline({})));
}

// A camera the host never gave: nothing is drawn and its error returned.
TEST_F(SimpleCylinderTest, DrawsNothingBeforeTheFirstCamera)
{
    set({});
    effect().injection().failCameraQuery(PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(isEmpty(*render(PF_Err_OUT_OF_MEMORY)));
}

// A texture of the tube's picture, `width` x `height`: opaque green over the
// middle half of its width (the back half of the tube) and two texels
// beyond on either side, so that filtering at its edges mixes in nothing
// transparent; transparent red over the rest (the front).
std::unique_ptr<World> backHalfOpaque(int width, int height)
{
    auto world = std::make_unique<World>(width, height, k8Bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool back = x >= width / 4 - 2 && x < 3 * width / 4 + 2;
            world->setPixel(x, y, back ? kGreen : PixelValue{0, 255, 0, 0});
        }
    return world;
}

struct SeeThroughCase {
    const char *name;
    double rotationX;
    double rotationY;
    friend void PrintTo(const SeeThroughCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleCylinderSeeThrough : public SimpleCylinderTest, public ::testing::WithParamInterface<SeeThroughCase> {};

// A tall tube whose front half is transparent shows its back half whole,
// exactly where the back half alone (the same vertices, drawn over half a
// turn with a plain texture) lies: what is transparent on the near side
// writes no depth and hides nothing of the far side, in whatever order the
// long triangles are drawn.
TEST_P(SimpleCylinderSeeThrough, ATransparentNearSideHidesNothingOfTheFarSide)
{
    const SeeThroughCase &c = GetParam();
    params().setFloatSlider(kTopRadius, 40);
    params().setFloatSlider(kBottomRadius, 40);
    params().setAngle(kRotationX, static_cast<PF_Fixed>(c.rotationX * 65536.0));
    params().setAngle(kRotationY, static_cast<PF_Fixed>(c.rotationY * 65536.0));
    for (PF_ParamIndex i = kScaleX; i < kScaleX + 3; ++i)
        params().setFloatSlider(i, 35);

    const auto texture = backHalfOpaque(48, 160);
    params().setLayerImage(kTexture, *texture);
    params().setSlider(kRadialSegments, 20);
    const auto whole = render();

    const auto plain = solidImage(48, 160, kGreen);
    params().setLayerImage(kTexture, *plain);
    params().setSlider(kRadialSegments, 10);
    params().setFloatSlider(kProgressStart, 25);
    params().setFloatSlider(kProgressEnd, 75);
    EXPECT_TRUE(keepsCovered(*whole, *render()));
}

INSTANTIATE_TEST_SUITE_P(Views, SimpleCylinderSeeThrough,
                         ::testing::Values(SeeThroughCase{"FromAbove", 50, 0}, SeeThroughCase{"FromBelowTurned", -60, 40}),
                         [](const auto &info) { return std::string(info.param.name); });

// The colour stored under transparent pixels of the texture never shows: two
// textures that differ only there give the same picture, byte for byte,
// turned and tiled.
TEST_F(SimpleCylinderTest, ColourUnderTransparencyNeverShows)
{
    set({.rotationY = 25});
    params().setAngle(kRotationX, 20 * 65536);
    params().setFloatSlider(kUvScaleX, 150);
    World black(48, 40, k8Bit);
    World bright(48, 40, k8Bit);
    fillSoftLogo(black, 0);
    fillSoftLogo(bright, 7);
    params().setLayerImage(kTexture, black);
    const auto first = render();
    params().setLayerImage(kTexture, bright);
    EXPECT_FALSE(isEmpty(*first));
    EXPECT_TRUE(sameImage(*first, *render()));
}

// A translucent texture keeps its colour: where the near side lies over the
// far side's inside, the two mix as premultiplied colour does, and the
// colour stays the texture's.
TEST_F(SimpleCylinderTest, ATranslucentTextureKeepsItsColour)
{
    set({});
    const PixelValue translucent{128, 200, 100, 50};
    const auto texture = solidImage(kWidth, kHeight, translucent);
    params().setLayerImage(kTexture, *texture);
    const double a = 128.0 / 255.0;
    const PixelValue got = render()->pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(got.alpha, 255 * (1 - (1 - a) * (1 - a)), 1.0);
    EXPECT_NEAR(got.red, 200, 1.5);
    EXPECT_NEAR(got.green, 100, 1.5);
    EXPECT_NEAR(got.blue, 50, 1.5);
}

class SimpleCylinderDegenerateCamera : public SimpleCylinderTest,
                                       public ::testing::WithParamInterface<DegenerateCamera> {};

// Cameras that cannot see the tube as usual give a defined picture. Pressed
// to a point (scale 0, turned 90/90/90) the tube covers nothing, whichever
// camera looks at it, the point in the camera's own plane included. At its
// full size it lies beside the camera in the plane of its centre, it cannot
// be projected from far along the camera's axes nor through a zoom of 1e300
// and is left out, and a camera at its centre sees its inside all round.
TEST_P(SimpleCylinderDegenerateCamera, GivesADefinedPicture)
{
    const DegenerateCamera &c = GetParam();
    set({});
    effect().setCamera(c.camera);
    setTurnAndScale(params(), kUvGroup, 90, 0);
    EXPECT_TRUE(isEmpty(*render())) << "pressed to a point";
    setTurnAndScale(params(), kUvGroup, 0, 100);
    const auto output = render();
    EXPECT_TRUE(c.atTheCentre ? coverageIs(*output, wholePicture(kWidth, kHeight)) : isEmpty(*output));
}

INSTANTIATE_TEST_SUITE_P(Cameras, SimpleCylinderDegenerateCamera,
                         ::testing::ValuesIn(degenerateCameras(kWidth, kHeight)),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvyn::Testing
