// QX Simple Box through the reference host: the front face against a pinhole
// through the composition camera, every face's picture seen from outside,
// the net its folds open into, holes, transparency, tiling, frames that
// owe nothing to the frames before them, and what a frame does when the
// host withholds a layer or its camera or gives one that cannot be used.
#include "DegenerateCameras.hpp"
#include "MeshTestImages.hpp"
#include "MeshViewModel.hpp"
#include "PlacementParams.hpp"

#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::HostCamera;
using Host::LayerChoice;
using Host::PixelValue;
using Host::World;

constexpr int kWidth = 96;
constexpr int kHeight = 64;
// Half the box's edge: a quarter of the layer's smaller side.
constexpr double s = kHeight / 4.0;

// Parameter indices: face k's group starts at 2 + 5k.
enum Face { kFront = 0, kBack, kTop, kBottom, kLeft, kRight };
constexpr PF_ParamIndex visibleOf(Face face) { return 3 + 5 * face; }
constexpr PF_ParamIndex layerOf(Face face) { return 4 + 5 * face; }
constexpr PF_ParamIndex foldOf(Face face) { return 5 + 5 * face; }
constexpr PF_ParamIndex kUvGroup = 33;
constexpr PF_ParamIndex kUvOffsetX = 34;
constexpr PF_ParamIndex kUvScaleX = 36;
constexpr PF_ParamIndex kRotationX = 45;
constexpr PF_ParamIndex kScaleX = 50;

// Opaque quadrants: red top left, green top right, blue bottom left, yellow
// bottom right.
std::unique_ptr<World> quadrants(int width, int height)
{
    return quadrantImage(width, height, kRed, kGreen, kBlue, kYellow);
}

// The middle of each quadrant at picture coordinates (u, v), v = 0 at the
// top, and its colour.
struct QuadrantSample {
    double u, v;
    PixelValue colour;
};
constexpr QuadrantSample kQuadrantSamples[] = {
    {0.25, 0.25, kRed}, {0.75, 0.25, kGreen}, {0.25, 0.75, kBlue}, {0.75, 0.75, kYellow}};

class SimpleBoxTest : public ::testing::Test {
protected:
    SimpleBoxTest() { backLayer_ = solidImage(20, 20, kCyan); }

    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }

    // Renders `input` into a fresh output of its size; the command's result
    // is `expected`.
    std::unique_ptr<World> render(World &input, PF_Err expected = PF_Err_NONE)
    {
        auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
        EXPECT_COMMAND(session_.render(input, *output), expected);
        EXPECT_TRUE(output->integrityProblems().empty());
        return output;
    }
    std::unique_ptr<World> render() { return render(*input_); }

    void setFoldPercent(Face face, double percent) { params().setFloatSlider(foldOf(face), percent); }
    void setVisible(Face face, bool on) { params().setCheckbox(visibleOf(face), on); }
    void setRotationX(double degrees) { params().setAngle(kRotationX, static_cast<PF_Fixed>(degrees * 65536.0)); }
    void setScale(double percent)
    {
        for (PF_ParamIndex i = kScaleX; i < kScaleX + 3; ++i)
            params().setFloatSlider(i, percent);
    }
    // "Scale X" to "Z" in percent and "Rotation X" to "Z" in degrees.
    void setScaleAndRotation(const Point3 &scalePercent, const Point3 &rotationDegrees)
    {
        const double scales[] = {scalePercent.x, scalePercent.y, scalePercent.z};
        const double turns[] = {rotationDegrees.x, rotationDegrees.y, rotationDegrees.z};
        for (PF_ParamIndex i = 0; i < 3; ++i) {
            params().setFloatSlider(kScaleX + i, scales[i]);
            params().setAngle(kRotationX + i, static_cast<PF_Fixed>(turns[i] * 65536.0));
        }
    }
    // Every face but the front hidden.
    void frontOnly()
    {
        for (Face face : {kBack, kTop, kBottom, kLeft, kRight})
            setVisible(face, false);
    }
    // The back shows solid cyan: seen through a hole in the front.
    void cyanBack() { params().setLayerImage(layerOf(kBack), *backLayer_); }

    // The pixel where a mesh point lands through the default camera, with
    // the effect's placement, at preview divisor `den`.
    PixelValue at(const World &picture, const Point3 &meshPoint, const Placement &placement = {}, int den = 1)
    {
        const ScreenPoint p = project(camera_, kWidth, kHeight, place(placement, meshPoint));
        return picture.pixel(static_cast<int>(std::floor(p.x / den)), static_cast<int>(std::floor(p.y / den)));
    }

    // The front face's outline through `camera`, in output pixels, for a
    // width x height layer.
    static std::vector<ScreenPoint> frontOutline(const HostCamera &camera, double halfSize, int den = 1,
                                                 int width = kWidth, int height = kHeight)
    {
        std::vector<ScreenPoint> corners;
        for (double x : {-halfSize, halfSize})
            for (double y : {-halfSize, halfSize}) {
                const ScreenPoint p = project(camera, width, height, {x, y, halfSize});
                corners.push_back({p.x / den, p.y / den});
            }
        return convexHull(corners);
    }

    // A point on the closed box's front face at picture coordinates (u, v),
    // v = 0 at the top of the picture.
    static Point3 onFront(double u, double v) { return {(2 * u - 1) * s, (1 - 2 * v) * s, s}; }

    EffectSession session_{"QX Simple Box"};
    HostCamera camera_ = Host::defaultCamera(kWidth, kHeight);
    std::unique_ptr<World> input_ = quadrants(kWidth, kHeight);
    std::unique_ptr<World> backLayer_;
};

// The default box: its front face, half the smaller side across, centred,
// shows the effect's own layer upright and unmirrored; nothing around it. A
// preview at half size frames the same picture at half the size.
TEST_F(SimpleBoxTest, TheFrontFaceShowsTheLayerUprightAtEveryPreviewSize)
{
    for (int den : {1, 2}) {
        SCOPED_TRACE("preview divisor " + std::to_string(den));
        effect().setDownsample({1, static_cast<A_u_long>(den)}, {1, static_cast<A_u_long>(den)});
        auto input = quadrants(kWidth / den, kHeight / den);
        const auto output = render(*input);
        EXPECT_TRUE(coverageIs(*output, frontOutline(camera_, s, den)));
        for (const QuadrantSample &sample : kQuadrantSamples)
            EXPECT_EQ(at(*output, onFront(sample.u, sample.v), {}, den), sample.colour)
                << "u " << sample.u << ", v " << sample.v << ": "
                << describePixel(at(*output, onFront(sample.u, sample.v), {}, den));
    }
}

// A pixel on a face's edge shows the face's picture where the face covers
// it: the picture's own edge, not the far side the picture repeats into
// beyond it, although the pixel's centre lies outside the face. In a
// preview such pixels are twice the share of the face. Each quadrant of
// the front's outline shows its quadrant's colour alone, at any coverage
// (away from the quadrants' borders, where the picture mixes them).
TEST_F(SimpleBoxTest, AFacesEdgePixelsShowThePicturesOwnEdge)
{
    frontOnly();
    int edgePixels = 0;
    for (int den : {1, 2}) {
        SCOPED_TRACE("preview divisor " + std::to_string(den));
        effect().setDownsample({1, static_cast<A_u_long>(den)}, {1, static_cast<A_u_long>(den)});
        auto input = quadrants(kWidth / den, kHeight / den);
        const auto output = render(*input);
        const ScreenPoint centre = project(camera_, kWidth, kHeight, {0.0, 0.0, s});
        for (int y = 0; y < output->height(); ++y) {
            for (int x = 0; x < output->width(); ++x) {
                const PixelValue got = output->pixel(x, y);
                const double dx = (x + 0.5) * den - centre.x;
                const double dy = (y + 0.5) * den - centre.y;
                if (got.alpha == 0 || std::fabs(dx) < 2.0 * den || std::fabs(dy) < 2.0 * den)
                    continue;
                const QuadrantSample &quadrant = kQuadrantSamples[(dy > 0 ? 2 : 0) + (dx > 0 ? 1 : 0)];
                const PixelValue want{got.alpha, quadrant.colour.red, quadrant.colour.green, quadrant.colour.blue};
                edgePixels += got.alpha < 255;
                // The layer holds colour times alpha in 8 bits; the output
                // divides that by alpha again.
                EXPECT_LE(largestDifference(got, want), 1.0 + 255.0 / got.alpha)
                    << "(" << x << ", " << y << "): " << describePixel(got);
            }
        }
    }
    EXPECT_GT(edgePixels, 0);
}

// Each frame's box is half the smaller side of that frame's layer, whatever
// the size of the frame before.
TEST_F(SimpleBoxTest, TheBoxFollowsEachFramesLayerSize)
{
    frontOnly();
    constexpr int kLargerWidth = kWidth * 3 / 2;
    constexpr int kLargerHeight = kHeight * 3 / 2;
    auto larger = quadrants(kLargerWidth, kLargerHeight);
    const HostCamera largerCamera = Host::defaultCamera(kLargerWidth, kLargerHeight);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(coverageIs(*render(*larger), frontOutline(largerCamera, s * 3 / 2, 1, kLargerWidth, kLargerHeight)))
            << "larger, round " << round;
        EXPECT_TRUE(coverageIs(*render(), frontOutline(camera_, s))) << "round " << round;
    }
}

struct Frame {
    const char *name;
    int width = kWidth;
    int height = kHeight;
    std::vector<std::pair<Face, double>> foldPercents; // the others closed
    std::vector<Face> hidden;
};

// A frame renders the same whatever frames came before it, in this instance
// or any other: its box's size and every fold, a hidden face's included,
// are that frame's own. Rendered forwards and then backwards, each frame
// comes out the same both times.
TEST_F(SimpleBoxTest, AFrameOwesNothingToTheFramesBefore)
{
    const Frame frames[] = {
        {"closed", kWidth, kHeight, {}, {}},
        {"larger, closed", kWidth * 3 / 2, kHeight * 3 / 2, {}, {}},
        {"larger, left open", kWidth * 3 / 2, kHeight * 3 / 2, {{kLeft, 0}}, {}},
        {"back hidden and open, top open", kWidth, kHeight, {{kBack, 0}, {kTop, 0}}, {kBack}},
        {"back half open", kWidth, kHeight, {{kBack, 50}}, {}},
        {"upright layer, back hidden", kHeight, kWidth, {}, {kBack}},
        {"closed again", kWidth, kHeight, {}, {}},
    };
    setRotationX(30);
    auto renderFrame = [this](const Frame &frame) {
        for (Face face : {kFront, kBack, kTop, kBottom, kLeft, kRight}) {
            setFoldPercent(face, 100);
            setVisible(face, true);
        }
        for (const auto &[face, percent] : frame.foldPercents)
            setFoldPercent(face, percent);
        for (Face face : frame.hidden)
            setVisible(face, false);
        auto input = quadrants(frame.width, frame.height);
        return render(*input);
    };
    std::vector<std::unique_ptr<World>> forwards;
    for (const Frame &frame : frames)
        forwards.push_back(renderFrame(frame));
    for (std::size_t i = std::size(frames); i-- > 0;)
        EXPECT_TRUE(sameImage(*forwards[i], *renderFrame(frames[i]))) << frames[i].name;
}

// Position, rotation (about x, then the turned y, then the turned z) and
// scale place the box; the front face lands where they put its corners.
TEST_F(SimpleBoxTest, ThePlacementMovesTurnsAndScalesTheBox)
{
    frontOnly();
    input_ = solidImage(kWidth, kHeight, kYellow);
    Placement placement;
    placement.position = {6, -4, 9};
    placement.rotationDegrees = {30, 40, 20};
    placement.scale = {0.8, 1.2, 1.0};
    const double values[] = {6, -4, 9, 30, 40, 20, 80, 120, 100};
    const PF_ParamIndex indices[] = {40, 41, 42, 45, 46, 47, 50, 51, 52};
    for (int i = 0; i < 9; ++i) {
        if (i >= 3 && i < 6)
            params().setAngle(indices[i], static_cast<PF_Fixed>(values[i] * 65536.0));
        else
            params().setFloatSlider(indices[i], values[i]);
    }
    std::vector<ScreenPoint> corners;
    for (double x : {-s, s})
        for (double y : {-s, s})
            corners.push_back(project(camera_, kWidth, kHeight, place(placement, {x, y, s})));
    EXPECT_TRUE(coverageIs(*render(), convexHull(corners)));
}

// A hidden front and a front without a layer both leave a hole through which
// the inside of the back shows.
TEST_F(SimpleBoxTest, AHiddenOrEmptyFaceLeavesAHole)
{
    cyanBack();
    const auto closed = render();
    EXPECT_EQ(at(*closed, onFront(0.25, 0.25)), kRed);

    setVisible(kFront, false);
    EXPECT_EQ(at(*render(), onFront(0.25, 0.25)), kCyan) << "front hidden";

    setVisible(kFront, true);
    params().setLayer(layerOf(kFront), LayerChoice::None);
    EXPECT_EQ(at(*render(), onFront(0.25, 0.25)), kCyan) << "front without a layer";
}

// Each face shows its own layer, whichever other faces share theirs: seen
// through the open front, the back's and the left wall's.
TEST_F(SimpleBoxTest, EachFaceShowsItsOwnLayer)
{
    const auto leftLayer = solidImage(20, 20, kMagenta); // the size of the back's
    cyanBack();
    params().setLayerImage(layerOf(kLeft), *leftLayer);
    setVisible(kFront, false);
    const auto output = render();
    EXPECT_EQ(at(*output, {0, 0, -s}), kCyan);
    EXPECT_EQ(at(*output, {-s, 0, -s / 2}), kMagenta);
    // The right wall shows the effect's own layer, seen from inside the box:
    // mirrored, so its lower right quadrant lies to the back.
    EXPECT_EQ(at(*output, {s, -s / 2, -s / 2}), kYellow);
}

// A face's layer the host does not hand out leaves a hole for that frame;
// the texture of the frame before is gone, not shown again.
TEST_F(SimpleBoxTest, AFaceLayerTheHostWithholdsLeavesAHole)
{
    cyanBack();
    EXPECT_EQ(at(*render(), onFront(0.25, 0.25)), kRed);
    effect().injection().failCheckout(layerOf(kFront));
    EXPECT_EQ(at(*render(), onFront(0.25, 0.25)), kCyan);
    effect().injection().allowCheckout(layerOf(kFront));
    EXPECT_EQ(at(*render(), onFront(0.25, 0.25)), kRed);
}

// Points of the box's net, in mesh space of the unplaced box.
const Point3 kLeftFlat{-2 * s, -s, 0};
const Point3 kRightFlat{2 * s, -s, 0};
const Point3 kFrontFlat{0, -s, 2 * s};
const Point3 kBackFlat{0, -s, -2 * s};
const Point3 kTopBeyondBack{0, -s, -3.5 * s};
const Point3 kTopAboveBack{0, 2 * s, -s};

struct NetCase {
    const char *name;
    std::vector<std::pair<Face, double>> foldPercents;
    std::vector<Point3> covered;
    std::vector<Point3> uncovered;
    bool fromAbove = true; // looking down onto the net, at half size
    friend void PrintTo(const NetCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleBoxNet : public SimpleBoxTest, public ::testing::WithParamInterface<NetCase> {};

// Folded open, the faces lie where the net puts them, and nowhere else.
TEST_P(SimpleBoxNet, FoldsOpenIntoTheNet)
{
    const NetCase &c = GetParam();
    Placement placement;
    if (c.fromAbove) {
        placement.rotationDegrees.x = 90;
        placement.scale = {0.5, 0.5, 0.5};
        setRotationX(90);
        setScale(50);
    }
    for (const auto &[face, percent] : c.foldPercents)
        setFoldPercent(face, percent);
    const auto output = render();
    for (const Point3 &p : c.covered)
        EXPECT_EQ(at(*output, p, placement).alpha, 255) << p.x << ", " << p.y << ", " << p.z;
    for (const Point3 &p : c.uncovered)
        EXPECT_EQ(at(*output, p, placement).alpha, 0) << p.x << ", " << p.y << ", " << p.z;
}

INSTANTIATE_TEST_SUITE_P(
    Folds, SimpleBoxNet,
    ::testing::Values(
        NetCase{"Closed", {}, {}, {kLeftFlat, kRightFlat, kFrontFlat, kBackFlat, kTopBeyondBack}},
        NetCase{"LeftOpen", {{kLeft, 0}}, {kLeftFlat}, {kRightFlat, kFrontFlat, kBackFlat, kTopBeyondBack}},
        NetCase{"BackOpen", {{kBack, 0}}, {kBackFlat}, {kLeftFlat, kRightFlat, kFrontFlat, kTopBeyondBack}},
        NetCase{"BackAndTopOpen", {{kBack, 0}, {kTop, 0}}, {kBackFlat, kTopBeyondBack}, {kLeftFlat, kFrontFlat}},
        NetCase{"AllOpen",
                {{kFront, 0}, {kBack, 0}, {kTop, 0}, {kBottom, 0}, {kLeft, 0}, {kRight, 0}},
                {kLeftFlat, kRightFlat, kFrontFlat, kBackFlat, kTopBeyondBack},
                {}},
        NetCase{"TopOpenStandsOnTheBack", {{kTop, 0}}, {kTopAboveBack}, {}, false},
        NetCase{"ClosedHasNothingAboveTheBack", {}, {}, {kTopAboveBack}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The bottom never moves, whatever its fold.
TEST_F(SimpleBoxTest, TheBottomFoldChangesNothing)
{
    setRotationX(-35);
    const auto closed = render();
    setFoldPercent(kBottom, 0);
    EXPECT_TRUE(sameImage(*closed, *render()));
}

// A hidden face still folds, and the top, hinged on the back, goes with the
// hidden back as with a shown one.
TEST_F(SimpleBoxTest, AHiddenFaceStillCarriesTheFacesHingedOnIt)
{
    setVisible(kBack, false);
    setFoldPercent(kBack, 0);
    setFoldPercent(kTop, 0);
    EXPECT_EQ(at(*render(), kTopAboveBack).alpha, 0) << "the top lies beyond the hidden open back";
    setVisible(kBack, true);
    EXPECT_EQ(at(*render(), kTopAboveBack).alpha, 0) << "the top lies beyond the open back";
}

// "UV Scale X" 200 % repeats the picture twice across a face; an offset of a
// whole picture changes nothing.
TEST_F(SimpleBoxTest, UvScaleTilesAndAWholeOffsetChangesNothing)
{
    const auto plain = render();
    EXPECT_EQ(at(*plain, onFront(0.1, 0.25)), kRed);
    EXPECT_EQ(at(*plain, onFront(0.6, 0.25)), kGreen);

    params().setFloatSlider(kUvOffsetX, 100);
    // Within a level: the offset may round the last bit of a coordinate.
    EXPECT_TRUE(sameImage(*plain, *render(), 1.0));

    params().setFloatSlider(kUvOffsetX, 0);
    params().setFloatSlider(kUvScaleX, 200);
    const auto tiled = render();
    for (double u : {0.1, 0.35}) {
        EXPECT_EQ(at(*tiled, onFront(u, 0.25)), at(*tiled, onFront(u + 0.5, 0.25))) << "u " << u;
    }
    EXPECT_EQ(at(*tiled, onFront(0.1, 0.25)), kRed);
    EXPECT_EQ(at(*tiled, onFront(0.35, 0.25)), kGreen);
}

struct CameraCase {
    const char *name;
    bool throughLayerStart; // the moved camera only from 2 s of composition time on
    friend void PrintTo(const CameraCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleBoxCamera : public SimpleBoxTest, public ::testing::WithParamInterface<CameraCase> {};

// A moved and turned camera shows the front face where a pinhole through the
// host camera sees it, at the composition time of the effect's frame.
TEST_P(SimpleBoxCamera, ShowsTheBoxThroughTheMovedCamera)
{
    frontOnly();
    input_ = solidImage(kWidth, kHeight, kYellow);
    const HostCamera moved = Host::cameraLookingAt({kWidth / 2.0 + 40, kHeight / 2.0 - 25, -90},
                                                   {kWidth / 2.0 + 5, kHeight / 2.0, 0}, 110, kWidth, kHeight);
    if (GetParam().throughLayerStart) {
        effect().setCamera([moved](const A_Time &compTime) {
            return compTime.value >= 2 * static_cast<A_long>(compTime.scale) ? moved
                                                                              : Host::defaultCamera(kWidth, kHeight);
        });
        effect().setLayerStart(2.0);
        effect().setTime({12, 1, 24}); // half a second into the layer
    } else {
        effect().setCamera(moved);
    }
    EXPECT_TRUE(coverageIs(*render(), frontOutline(moved, s)));
}

INSTANTIATE_TEST_SUITE_P(Cameras, SimpleBoxCamera,
                         ::testing::Values(CameraCase{"Moved", false}, CameraCase{"MovedAtCompositionTime", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A camera without a lens or without a matrix is the host's to answer for:
// the frame still renders, cleanly.
TEST_F(SimpleBoxTest, ADegenerateCameraStillRenders)
{
    HostCamera noDistance = camera_;
    noDistance.distanceToImagePlane = 0;
    for (const HostCamera &camera : {noDistance, HostCamera{}}) {
        effect().setCamera(camera);
        render();
    }
}

// Without its camera suite the frame fails as a whole.
TEST_F(SimpleBoxTest, ARefusedCameraSuiteFailsTheFrame)
{
    effect().injection().refuseSuite("AEGP PF Interface Suite");
    render(*input_, PF_Err_BAD_CALLBACK_PARAM);
}

struct QueryCase {
    const char *name;
    bool failConversion; // the time conversion fails, else the camera query
    friend void PrintTo(const QueryCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleBoxCameraQuery : public SimpleBoxTest, public ::testing::WithParamInterface<QueryCase> {};

// A camera the host cannot give: the frame returns the host's error; it is
// drawn through the last camera the host gave, or not at all before the
// first.
TEST_P(SimpleBoxCameraQuery, AFailedQueryKeepsTheLastCamera)
{
    auto fail = [this] {
        if (GetParam().failConversion)
            effect().injection().failCompTimeConversion(PF_Err_OUT_OF_MEMORY);
        else
            effect().injection().failCameraQuery(PF_Err_OUT_OF_MEMORY);
    };
    fail();
    EXPECT_TRUE(isEmpty(*render(*input_, PF_Err_OUT_OF_MEMORY)));

    effect().injection().clear();
    const auto first = render();
    effect().setCamera(Host::cameraLookingAt({0, 0, -200}, {kWidth / 2.0, kHeight / 2.0, 0}, 150, kWidth, kHeight));
    fail();
    EXPECT_TRUE(sameImage(*first, *render(*input_, PF_Err_OUT_OF_MEMORY)));
}

INSTANTIATE_TEST_SUITE_P(Queries, SimpleBoxCameraQuery,
                         ::testing::Values(QueryCase{"TimeConversion", true}, QueryCase{"CameraMatrix", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The closed box's eight corners, placed and seen through `camera`: their
// hull is the box's outline, flat or not.
std::vector<ScreenPoint> boxOutline(const HostCamera &camera, const Placement &placement)
{
    std::vector<ScreenPoint> corners;
    for (double x : {-s, s})
        for (double y : {-s, s})
            for (double z : {-s, s})
                corners.push_back(project(camera, kWidth, kHeight, place(placement, {x, y, z})));
    return convexHull(corners);
}

struct FlatCase {
    const char *name;
    Point3 scalePercent;
    Point3 rotationDegrees; // turns the flattened box to face the camera
    // The point of the flattened box showing picture coordinates (u, v),
    // v = 0 at the top, on the face whose outer side looks at the camera.
    Point3 (*onPlane)(double u, double v);
    bool mirroredCamera = false; // the camera's x axis points left
    friend void PrintTo(const FlatCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleBoxFlat : public SimpleBoxTest, public ::testing::WithParamInterface<FlatCase> {};

// "Scale" 0 % on one axis flattens the box into a plane through its centre:
// it covers exactly the outline of its corners pressed flat. Of the two
// faces pressed together, the one whose outer side looks at the camera
// shows, reading as its layer; the other shows its inner side, mirrored,
// and must not come through, in whichever order the two are drawn.
TEST_P(SimpleBoxFlat, ZeroScaleFlattensTheBox)
{
    const FlatCase &c = GetParam();
    if (c.mirroredCamera) {
        for (double &axis : camera_.matrix.mat[0])
            axis = -axis;
        effect().setCamera(camera_);
    }
    Placement placement;
    placement.scale = {c.scalePercent.x / 100, c.scalePercent.y / 100, c.scalePercent.z / 100};
    placement.rotationDegrees = c.rotationDegrees;
    setScaleAndRotation(c.scalePercent, c.rotationDegrees);
    const auto output = render();
    EXPECT_TRUE(coverageIs(*output, boxOutline(camera_, placement)));
    for (const QuadrantSample &sample : kQuadrantSamples) {
        const PixelValue got = at(*output, c.onPlane(sample.u, sample.v), placement);
        EXPECT_EQ(got, sample.colour) << "u " << sample.u << ", v " << sample.v << ": " << describePixel(got);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, SimpleBoxFlat,
    ::testing::Values(
        // Front and back pressed together, facing the camera.
        FlatCase{"Depth", {100, 100, 0}, {0, 0, 0},
                 [](double u, double v) { return Point3{(2 * u - 1) * s, (1 - 2 * v) * s, 0}; }},
        // Front and back pressed together and turned: a slanted card.
        FlatCase{"DepthTurned", {100, 100, 0}, {0, 35, 0},
                 [](double u, double v) { return Point3{(2 * u - 1) * s, (1 - 2 * v) * s, 0}; }},
        // Left and right pressed together, turned a quarter to face the camera.
        FlatCase{"Width", {0, 100, 100}, {0, 90, 0},
                 [](double u, double v) { return Point3{0, (1 - 2 * v) * s, (2 * u - 1) * s}; }},
        // Top and bottom pressed together, turned a quarter to face the camera.
        FlatCase{"Height", {100, 0, 100}, {90, 0, 0},
                 [](double u, double v) { return Point3{(2 * u - 1) * s, 0, (2 * v - 1) * s}; }},
        // The same three the other way round: the back, the right and the
        // bottom face the camera.
        FlatCase{"DepthFromBehind", {100, 100, 0}, {0, 180, 0},
                 [](double u, double v) { return Point3{(1 - 2 * u) * s, (1 - 2 * v) * s, 0}; }},
        FlatCase{"WidthFromTheRight", {0, 100, 100}, {0, -90, 0},
                 [](double u, double v) { return Point3{0, (1 - 2 * v) * s, (1 - 2 * u) * s}; }},
        FlatCase{"HeightFromBelow", {100, 0, 100}, {-90, 0, 0},
                 [](double u, double v) { return Point3{(2 * u - 1) * s, 0, (1 - 2 * v) * s}; }},
        // Through a camera that mirrors, the front still shows, mirrored
        // with everything else.
        FlatCase{"DepthInAMirror", {100, 100, 0}, {0, 0, 0},
                 [](double u, double v) { return Point3{(2 * u - 1) * s, (1 - 2 * v) * s, 0}; }, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct DepthCase {
    const char *name;
    Point3 scalePercent;
    Point3 rotationDegrees;
    friend void PrintTo(const DepthCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleBoxDepth : public SimpleBoxTest, public ::testing::WithParamInterface<DepthCase> {};

// Each face in its own colour. Seen from outside, a closed box shows every
// face whose outer side looks towards the camera whole, and those faces
// never overlap one another. A box stretched long and turned makes that
// hard for a far-to-near order of triangle centres alone: each face is two
// triangles split along a diagonal that runs the box's length, and the
// near half of a face behind can have its centre nearer than the far half
// of the face in front, so painting in that order alone lets the hidden
// face show through; only the depth test keeps the front faces whole.
TEST_P(SimpleBoxDepth, EveryFaceTurnedToTheCameraShowsWhole)
{
    const DepthCase &c = GetParam();
    struct Side {
        Face face;
        Point3 outward; // unit normal in mesh space
        PixelValue colour;
    };
    const Side sides[] = {{kFront, {0, 0, 1}, kRed},  {kBack, {0, 0, -1}, kGreen}, {kTop, {0, 1, 0}, kBlue},
                          {kBottom, {0, -1, 0}, kYellow}, {kLeft, {-1, 0, 0}, kCyan}, {kRight, {1, 0, 0}, kMagenta}};
    std::vector<std::unique_ptr<World>> layers;
    for (const Side &side : sides) {
        layers.push_back(solidImage(20, 20, side.colour));
        params().setLayerImage(layerOf(side.face), *layers.back());
    }
    Placement placement;
    placement.scale = {c.scalePercent.x / 100, c.scalePercent.y / 100, c.scalePercent.z / 100};
    placement.rotationDegrees = c.rotationDegrees;
    setScaleAndRotation(c.scalePercent, c.rotationDegrees);
    const auto output = render();

    const auto &eye = camera_.matrix.mat[3];
    const Point3 eyeInMesh{eye[0] - kWidth / 2.0, kHeight / 2.0 - eye[1], -eye[2]};
    int facing = 0;
    for (const Side &side : sides) {
        const Point3 n = side.outward;
        const Point3 centre = place(placement, {n.x * s, n.y * s, n.z * s});
        const Point3 beyond = place(placement, {2 * n.x * s, 2 * n.y * s, 2 * n.z * s});
        const double towardsEye = (eyeInMesh.x - centre.x) * (beyond.x - centre.x) +
                                  (eyeInMesh.y - centre.y) * (beyond.y - centre.y) +
                                  (eyeInMesh.z - centre.z) * (beyond.z - centre.z);
        if (towardsEye <= 0.0)
            continue;
        ++facing;
        // The face's corners: its own coordinate at s, the other two at +-s.
        std::vector<ScreenPoint> corners;
        for (double a : {-s, s})
            for (double b : {-s, s}) {
                const Point3 p = n.x != 0   ? Point3{n.x * s, a, b}
                                 : n.y != 0 ? Point3{a, n.y * s, b}
                                            : Point3{a, b, n.z * s};
                corners.push_back(project(camera_, kWidth, kHeight, place(placement, p)));
            }
        EXPECT_TRUE(interiorIs(*output, convexHull(corners), side.colour)) << "face " << side.face;
    }
    EXPECT_GE(facing, 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, SimpleBoxDepth,
                         ::testing::Values(DepthCase{"Cube", {60, 60, 60}, {30, 40, 0}},
                                           DepthCase{"LongTurnedFromAbove", {60, 60, 400}, {40, 70, 0}},
                                           DepthCase{"LongerTurnedFromBelow", {40, 40, 800}, {-40, 45, 0}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct FacingCase {
    const char *name;
    Face face;
    Point3 rotationDegrees; // turns the face to the camera, upright
    friend void PrintTo(const FacingCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleBoxFacing : public SimpleBoxTest, public ::testing::WithParamInterface<FacingCase> {};

// Seen from outside the closed box, every face reads as its layer does: turned
// to the camera, its picture is neither mirrored nor upside down. The top
// stands with its picture's top at the back's edge and the bottom with its
// picture's top at the front's, so that tipping the box towards the camera
// or away from it shows them upright. The other faces show cyan.
TEST_P(SimpleBoxFacing, EveryFaceReadsAsItsLayerFromOutside)
{
    const FacingCase &c = GetParam();
    for (Face face : {kFront, kBack, kTop, kBottom, kLeft, kRight})
        if (face != c.face)
            params().setLayerImage(layerOf(face), *backLayer_);
    setScaleAndRotation({100, 100, 100}, c.rotationDegrees);
    const auto output = render();
    for (const QuadrantSample &sample : kQuadrantSamples) {
        const PixelValue got = at(*output, onFront(sample.u, sample.v));
        EXPECT_EQ(got, sample.colour) << "u " << sample.u << ", v " << sample.v << ": " << describePixel(got);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, SimpleBoxFacing,
                         ::testing::Values(FacingCase{"Front", kFront, {0, 0, 0}},
                                           FacingCase{"Back", kBack, {0, 180, 0}},
                                           FacingCase{"Left", kLeft, {0, 90, 0}},
                                           FacingCase{"Right", kRight, {0, -90, 0}},
                                           FacingCase{"Top", kTop, {90, 0, 0}},
                                           FacingCase{"Bottom", kBottom, {-90, 0, 0}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct SeeThroughCase {
    const char *name;
    Point3 scalePercent;
    Point3 rotationDegrees;
    Face solid; // the face that shows solid green; the others a soft logo
    friend void PrintTo(const SeeThroughCase &c, std::ostream *os) { *os << c.name; }
};

class SimpleBoxSeeThrough : public SimpleBoxTest, public ::testing::WithParamInterface<SeeThroughCase> {};

// What is transparent in a face is not there: it writes no depth and hides
// nothing behind it, whatever order the faces are drawn in, and what is
// translucent only tints what lies behind. So wherever the solid face alone
// comes out opaque, it still does with every logo face shown in front of
// it or behind.
TEST_P(SimpleBoxSeeThrough, ATransparentPartOfAFaceHidesNothingBehindIt)
{
    const SeeThroughCase &c = GetParam();
    World logo(48, 32, k8Bit);
    fillSoftLogo(logo, 0);
    const auto green = solidImage(20, 20, kGreen);
    for (Face face : {kFront, kBack, kTop, kBottom, kLeft, kRight})
        params().setLayerImage(layerOf(face), face == c.solid ? *green : logo);
    setScaleAndRotation(c.scalePercent, c.rotationDegrees);
    const auto all = render();
    for (Face face : {kFront, kBack, kTop, kBottom, kLeft, kRight})
        setVisible(face, face == c.solid);
    EXPECT_TRUE(keepsCovered(*all, *render()));
}

INSTANTIATE_TEST_SUITE_P(Orders, SimpleBoxSeeThrough,
                         ::testing::Values(SeeThroughCase{"LongTurnedFromAbove", {60, 60, 400}, {40, 70, 0}, kBottom},
                                           SeeThroughCase{"LongerTurnedFromBelow", {40, 40, 800}, {-40, 45, 0}, kTop},
                                           SeeThroughCase{"CubeBackSeenThroughTheFront", {100, 100, 100}, {20, 30, 0},
                                                          kBack}),
                         [](const auto &info) { return std::string(info.param.name); });

// The colour stored under transparent pixels of a face's layer never shows:
// two layers that differ only there give the same picture, byte for byte,
// turned, tiled and shifted.
TEST_F(SimpleBoxTest, ColourUnderTransparencyNeverShows)
{
    World black(48, 32, k8Bit);
    World bright(48, 32, k8Bit);
    fillSoftLogo(black, 0);
    fillSoftLogo(bright, 7);
    setRotationX(25);
    params().setAngle(kRotationX + 1, 35 * 65536);
    params().setFloatSlider(kUvScaleX, 150);
    params().setFloatSlider(kUvScaleX + 1, 130);
    params().setFloatSlider(kUvOffsetX, 30);
    std::unique_ptr<World> pictures[2];
    for (int i = 0; i < 2; ++i) {
        for (Face face : {kFront, kBack, kTop, kBottom, kLeft, kRight})
            params().setLayerImage(layerOf(face), i == 0 ? black : bright);
        pictures[i] = render();
    }
    EXPECT_FALSE(isEmpty(*pictures[0]));
    EXPECT_TRUE(sameImage(*pictures[0], *pictures[1]));
}

// A translucent face keeps its colour: alone it comes out as its layer is,
// and over the opaque back it mixes with it as premultiplied colour does.
TEST_F(SimpleBoxTest, ATranslucentFaceKeepsItsColour)
{
    const PixelValue translucent{128, 200, 100, 50};
    const auto frontLayer = solidImage(20, 20, translucent);
    params().setLayerImage(layerOf(kFront), *frontLayer);
    cyanBack();
    for (Face face : {kTop, kBottom, kLeft, kRight})
        setVisible(face, false);
    const double a = 128.0 / 255.0;
    const PixelValue overCyan{255, 200 * a, 100 * a + 255 * (1 - a), 50 * a + 255 * (1 - a)};
    for (const auto &[backShown, expected] : {std::pair{true, overCyan}, std::pair{false, translucent}}) {
        setVisible(kBack, backShown);
        const PixelValue got = at(*render(), onFront(0.4, 0.6));
        SCOPED_TRACE(backShown ? "over the back" : "alone");
        EXPECT_NEAR(got.alpha, expected.alpha, 1.0);
        EXPECT_NEAR(got.red, expected.red, 1.0);
        EXPECT_NEAR(got.green, expected.green, 1.0);
        EXPECT_NEAR(got.blue, expected.blue, 1.0);
    }
}

class SimpleBoxDegenerateCamera : public SimpleBoxTest, public ::testing::WithParamInterface<DegenerateCamera> {};

// Cameras that cannot see the box as usual give a defined picture. Pressed
// to a point (scale 0, turned 90/90/90) the box covers nothing, whichever
// camera looks at it, the point in the camera's own plane included. At its
// full size it lies beside the camera in the plane of its centre, it cannot
// be projected from far along the camera's axes nor through a zoom of 1e300
// and is left out, and a camera at its centre, looking at the back, sees
// nothing but the back's inside.
TEST_P(SimpleBoxDegenerateCamera, GivesADefinedPicture)
{
    const DegenerateCamera &c = GetParam();
    cyanBack();
    effect().setCamera(c.camera);
    setTurnAndScale(params(), kUvGroup, 90, 0);
    EXPECT_TRUE(isEmpty(*render())) << "pressed to a point";
    setTurnAndScale(params(), kUvGroup, 0, 100);
    const auto output = render();
    EXPECT_TRUE(c.atTheCentre ? interiorIs(*output, wholePicture(kWidth, kHeight), kCyan) : isEmpty(*output));
}

INSTANTIATE_TEST_SUITE_P(Cameras, SimpleBoxDegenerateCamera, ::testing::ValuesIn(degenerateCameras(kWidth, kHeight)),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvyn::Testing
