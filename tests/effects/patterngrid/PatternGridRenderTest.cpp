// QX Pattern Grid through the reference host: cells where the layout puts
// them, shown through the content layer spread over the grid; the affect
// sweep's ramp; shape coverage in each fit; a fully affected cell moved,
// turned, scaled and faded; the content layer in the cells and mirrored;
// the random pick; and the preview downsample.
#include "PatternGridFixture.hpp"

#include "ImageCompare.hpp"

#include "effects/generators/patterngrid/GridLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Orvyn::Testing {
namespace {

using namespace PatternGrid;
using Host::World;

constexpr double kTolerance = 1.5 / 255.0;

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

Rgba over(const Rgba &below, const Rgba &top)
{
    const double k = 1.0 - top.a;
    return {top.r + below.r * k, top.g + below.g * k, top.b + below.b * k, top.a + below.a * k};
}

Rgba premultiplied(const Rgba &c)
{
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

double largest(const Rgba &p, const Rgba &q)
{
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
}

// The output against a premultiplied model at every pixel.
template <class Model>
::testing::AssertionResult matchesModel(const World &output, Model &&model, double tolerance = kTolerance)
{
    int mismatches = 0;
    std::ostringstream detail;
    for (int y = 0; y < output.height(); ++y) {
        for (int x = 0; x < output.width(); ++x) {
            const Rgba got = premultipliedAt(output, x, y);
            const Rgba want = model(x, y);
            if (largest(got, want) > tolerance && ++mismatches <= 4)
                detail << "\n  (" << x << ", " << y << "): got " << got.r << " " << got.g << " " << got.b << " "
                       << got.a << ", want " << want.r << " " << want.g << " " << want.b << " " << want.a;
        }
    }
    if (mismatches == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatches << " pixels differ" << detail.str();
}

// ---------------------------------------------------------------------------
// Layout. The input spread over the grid ("Sample Map" of the layer) shows
// at each pixel which cell lies on top there: cell (c, r) shows the input
// at the pixel less c spacings across and r down.

struct GridCase {
    std::string name;
    int xOverlap = 1;
    int yOverlap = 1;
    int offsetMode = 1;
    double offset = 0;
    double spaceX = 0;
    double spaceY = 0;
    bool clip = true; // off: the map repeats past the layer's edges
};

void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.name;
}

class PatternGridLayoutTest : public PatternGridTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PatternGridLayoutTest, CellsLieWhereTheLayoutPutsThem)
{
    const GridCase &c = GetParam();
    constexpr int W = 40;
    constexpr int H = 24;
    auto input = gradientWorld(W, H);
    params().setSlider(kColumnCountParam, 4);
    params().setSlider(kRowCountParam, 3);
    params().setPopup(kContentTypeParam, kCustomLayerChoice);
    params().setPopup(kContentModeParam, kSampleMapChoice);
    params().setCheckbox(kClipContentParam, c.clip);
    params().setPopup(kXOverlapModeParam, c.xOverlap);
    params().setPopup(kYOverlapModeParam, c.yOverlap);
    params().setPopup(kGridOffsetModeParam, c.offsetMode);
    params().setFloatSlider(kGridOffsetParam, c.offset);
    params().setFloatSlider(kGridSpaceXParam, c.spaceX);
    params().setFloatSlider(kGridSpaceYParam, c.spaceY);
    unaffected();
    auto output = render(*input);

    GridLayout layout;
    layout.viewSize = {W, H};
    layout.columnCount = 4;
    layout.rowCount = 3;
    layout.offsetMode = c.offsetMode == 2 ? GridOffsetMode::ByColumn : GridOffsetMode::ByRow;
    layout.gridOffset = c.offset;
    layout.rightOnTop = c.xOverlap == 2;
    layout.bottomOnTop = c.yOverlap == 2;
    layout.gridSpace = {c.spaceX, c.spaceY};
    const std::vector<GridCell> cells = buildGrid(layout);
    EXPECT_TRUE(matchesModel(*output, [&](int x, int y) {
        Rgba colour;
        for (const GridCell &cell : cells) {
            const double px = x + 0.5 - cell.corner.x;
            const double py = y + 0.5 - cell.corner.y;
            if (px < 0 || px >= 10 || py < 0 || py >= 8)
                continue;
            int sx = x - static_cast<int>(cell.column * c.spaceX);
            int sy = y - static_cast<int>(cell.row * c.spaceY);
            if (!c.clip) {
                sx = (sx % W + W) % W;
                sy = (sy % H + H) % H;
            }
            if (sx < 0 || sx >= W || sy < 0 || sy >= H)
                continue;
            colour = over(colour, premultipliedAt(*input, sx, sy));
        }
        return colour;
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Grids, PatternGridLayoutTest,
    ::testing::Values(GridCase{.name = "Plain"}, GridCase{.name = "Spaced", .spaceX = 2, .spaceY = 1},
                      GridCase{.name = "HalfCellByRow", .offset = 5},
                      GridCase{.name = "WrappedByRow", .offset = 37},
                      GridCase{.name = "WrappedByColumn", .offsetMode = 2, .offset = -12},
                      // Cells overlap by 3 pixels: each overlap order shows.
                      GridCase{.name = "LeftTopOnTop", .spaceX = -3, .spaceY = -2},
                      GridCase{.name = "RightBottomOnTop", .xOverlap = 2, .yOverlap = 2, .spaceX = -3, .spaceY = -2},
                      GridCase{.name = "RightTopOnTop", .xOverlap = 2, .spaceX = -3, .spaceY = -2},
                      // No extent across (-10 a column on 4 columns of 10).
                      GridCase{.name = "NoExtentAcross", .spaceX = -10},
                      // The last column of odd rows (27 to 36) reads past
                      // the layer's right edge and, unclipped, from its left.
                      GridCase{.name = "RepeatedWithoutClip", .offset = 6, .spaceX = -3, .spaceY = -2, .clip = false}),
    [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The sweep. Rectangles that fill their cells and fade out as far as they
// are affected ("Opacity" 100 %): a cell's alpha is 1 - f at its centre.

struct SweepCase {
    std::string name;
    double angle;   // degrees
    double percent; // "Affect Range"
    double feather; // pixels
};

void PrintTo(const SweepCase &c, std::ostream *out)
{
    *out << c.name;
}

// f at point c of a W x H layer: the distance of c from the start corner's
// line along (cos a, sin a), over the extent plus the feather, ramped.
double affected(const SweepCase &s, double cx, double cy, double W, double H)
{
    const double a = s.angle * std::numbers::pi / 180.0;
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double startX = ca < -1e-9 ? W : 0.0;
    const double startY = sa < -1e-9 ? H : 0.0;
    const double d = std::abs((cx - startX) * ca + (cy - startY) * sa);
    const double extent = W * std::abs(ca) + H * std::abs(sa);
    const double P = s.percent / 100.0;
    if (s.feather == 0)
        return d / extent < P ? 1.0 : 0.0;
    const double span = extent + s.feather;
    return 1.0 - smoothstep(P - s.feather / span, P, d / span);
}

class PatternGridSweepTest : public PatternGridTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(PatternGridSweepTest, CellsFadeAsFarAsTheSweepHasReached)
{
    const SweepCase &s = GetParam();
    constexpr int W = 80;
    constexpr int H = 40;
    params().setSlider(kColumnCountParam, 8);
    params().setSlider(kRowCountParam, 4);
    params().setPopup(kContentTypeParam, 6); // "Rectangle"
    params().setPopup(kContentModeParam, 3); // "Stretch"
    setDegrees(kAffectAngleParam, s.angle);
    setPercent(kAffectRangeParam, s.percent);
    params().setFloatSlider(kAffectFeatherParam, s.feather);
    setPercent(kOpacityParam, 100);
    auto output = renderSize(W, H);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 8; ++c) {
            const double f = affected(s, c * 10 + 5.0, r * 10 + 5.0, W, H);
            EXPECT_NEAR(premultipliedAt(*output, c * 10 + 5, r * 10 + 5).a, 1.0 - f, kTolerance)
                << "cell " << c << ", " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, PatternGridSweepTest,
    ::testing::Values(SweepCase{"HalfWayAlongX", 0, 50, 20}, SweepCase{"NotStarted", 0, 0, 20},
                      SweepCase{"Finished", 0, 100, 20}, SweepCase{"NoFeatherIsAStep", 0, 50, 0},
                      // The edge exactly on a cell's centre (35 / 80): a step
                      // has a value there, a ramp without width none.
                      SweepCase{"NoFeatherEdgeOnACentre", 0, 43.75, 0},
                      SweepCase{"Down", 90, 40, 30}, SweepCase{"FromTheRight", 180, 60, 20},
                      SweepCase{"Diagonal", 225, 50, 40}, SweepCase{"TurnedBack", -90, 70, 10}),
    [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A circle in a 30 x 20 cell (2 x 2 cells on a 60 x 40 layer), in the content
// colour, its alpha unused; with the cell fully affected and moved, turned,
// scaled or faded.

struct CellChange {
    std::string name;
    int mode = 1; // "Content Mode", 1-based
    double offsetX = 0, offsetY = 0;
    double rotation = 0; // degrees
    double scale = 0;    // percent
    double opacity = 0;  // percent
};

void PrintTo(const CellChange &c, std::ostream *out)
{
    *out << c.name;
}

class PatternGridCircleTest : public PatternGridTest, public ::testing::WithParamInterface<CellChange> {};

bool inUnit(double u, double v)
{
    return u >= 0 && u < 1 && v >= 0 && v < 1;
}

TEST_P(PatternGridCircleTest, CoverageFollowsTheFitAndTheChange)
{
    const CellChange &m = GetParam();
    params().setSlider(kColumnCountParam, 2);
    params().setSlider(kRowCountParam, 2);
    params().setPopup(kContentModeParam, m.mode);
    params().setColor(kContentColorParam, PF_Pixel{128, 50, 100, 150});
    // Every cell fully affected.
    setPercent(kAffectRangeParam, 100);
    params().setFloatSlider(kAffectFeatherParam, 0);
    params().setFloatSlider(kOffsetXParam, m.offsetX);
    params().setFloatSlider(kOffsetYParam, m.offsetY);
    setDegrees(kRotationParam, m.rotation);
    setPercent(kScaleParam, m.scale);
    setPercent(kOpacityParam, m.opacity);
    auto output = renderSize(60, 40);

    const double Sx = 30, Sy = 20;
    const double e = 1.0 / std::min(Sx, Sy);
    const double fit = m.mode == 1 ? std::min(Sx, Sy) : std::max(Sx, Sy); // the content square's side
    const double a = m.rotation * std::numbers::pi / 180.0;
    const double s = 1.0 + m.scale / 100.0;
    EXPECT_TRUE(matchesModel(*output, [&](int x, int y) {
        const double ox = x < 30 ? 0 : 30;
        const double oy = y < 20 ? 0 : 20;
        const double cx = ox + Sx / 2, cy = oy + Sy / 2;
        const double vx = x + 0.5 - (cx + m.offsetX), vy = y + 0.5 - (cy + m.offsetY);
        // The content is turned by +a: the sample is turned back.
        const double qx = (std::cos(a) * vx + std::sin(a) * vy) / s + cx;
        const double qy = (-std::sin(a) * vx + std::cos(a) * vy) / s + cy;
        double u, v;
        if (m.mode == 3) {
            u = (qx - ox) / Sx;
            v = (qy - oy) / Sy;
        } else {
            u = (qx - ox - (Sx - fit) / 2) / fit;
            v = (qy - oy - (Sy - fit) / 2) / fit;
        }
        const double edge = e / std::abs(s);
        double alpha = 1.0 - smoothstep(0.5 - edge, 0.5, std::hypot(u - 0.5, v - 0.5));
        if (!inUnit(u, v) || !inUnit((qx - ox) / Sx, (qy - oy) / Sy))
            alpha = 0;
        alpha *= 1.0 - m.opacity / 100.0;
        return premultiplied(Rgba{50 / 255.0, 100 / 255.0, 150 / 255.0, alpha});
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Circles, PatternGridCircleTest,
    ::testing::Values(CellChange{.name = "FitSmall"}, CellChange{.name = "FitBig", .mode = 2},
                      CellChange{.name = "Stretch", .mode = 3},
                      CellChange{.name = "Moved", .offsetX = 6, .offsetY = -3},
                      CellChange{.name = "Turned", .mode = 3, .rotation = 90},
                      CellChange{.name = "Halved", .scale = -50},
                      CellChange{.name = "Doubled", .mode = 3, .scale = 100},
                      CellChange{.name = "HalfFaded", .opacity = 50},
                      CellChange{.name = "Faded", .opacity = 100},
                      // Scaled to nothing: nothing shows, rather than what a
                      // division by 0 makes.
                      CellChange{.name = "ScaledToNothing", .scale = -100}),
    [](const auto &info) { return info.param.name; });

// The heart, stretched over 30 x 20 cells: solid up to its outline and
// fading over a pixel outside it.
TEST_F(PatternGridTest, HeartFadesOutsideItsOutline)
{
    params().setSlider(kColumnCountParam, 2);
    params().setSlider(kRowCountParam, 2);
    params().setPopup(kContentTypeParam, 3); // "Heart"
    params().setPopup(kContentModeParam, 3); // "Stretch"
    unaffected();
    auto output = renderSize(60, 40);
    const double e = 1.0 / 20.0;
    EXPECT_TRUE(matchesModel(*output, [e](int x, int y) {
        const double u = (x % 30 + 0.5) / 30.0, v = (y % 20 + 0.5) / 20.0;
        double sx = 1.0 - 2.0 * u, sy = 1.0 - 2.0 * v;
        const double ss = 1.0 + 0.47572011286185856 * std::sin(11.30958 + sy * 0.5) * 0.09071795328941251;
        sx *= (0.5 + ss * 0.5) * 0.6;
        sy *= (1.5 - ss * 0.5) * 0.6;
        sy = -0.1 - sy * 1.2 + std::abs(sx) * (1.0 - std::abs(sx));
        const double alpha = smoothstep(-e, 0.0, 0.5 - std::hypot(sx, sy));
        return premultiplied(Rgba{200 / 255.0, 200 / 255.0, 0.0, alpha});
    }));
}

// ---------------------------------------------------------------------------
// The content layer: another layer of its own size stretched into each
// cell, read exactly at its texels, mirrored in odd columns or rows.

struct MirrorCase {
    std::string name;
    int mirror; // 1-based
    bool acrossOdd;
    bool downOdd;
};

void PrintTo(const MirrorCase &c, std::ostream *out)
{
    *out << c.name;
}

class PatternGridLayerTest : public PatternGridTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(PatternGridLayerTest, EachCellShowsTheLayerMirroredAsAsked)
{
    const MirrorCase &m = GetParam();
    auto layer = gradientWorld(20, 10);
    params().setSlider(kColumnCountParam, 2);
    params().setSlider(kRowCountParam, 2);
    params().setPopup(kContentTypeParam, kCustomLayerChoice);
    params().setLayerImage(kContentLayerParam, *layer);
    params().setPopup(kContentModeParam, 3); // "Stretch"
    params().setPopup(kMirrorParam, m.mirror);
    unaffected();
    auto output = renderSize(40, 20);
    EXPECT_TRUE(matchesModel(*output, [&](int x, int y) {
        const int c = x / 20, r = y / 10;
        int lx = x - 20 * c, ly = y - 10 * r;
        if (m.acrossOdd && c % 2 == 1)
            lx = 19 - lx;
        if (m.downOdd && r % 2 == 1)
            ly = 9 - ly;
        return premultipliedAt(*layer, lx, ly);
    }));
}

INSTANTIATE_TEST_SUITE_P(Mirrors, PatternGridLayerTest,
                         ::testing::Values(MirrorCase{"None", 1, false, false}, MirrorCase{"MirrorH", 2, true, false},
                                           MirrorCase{"MirrorV", 3, false, true},
                                           MirrorCase{"MirrorBoth", 4, true, true}),
                         [](const auto &info) { return info.param.name; });

// "Custom Layer" with no layer, or with a layer the host will not hand out,
// shows nothing, and every checkout is given back.
TEST_F(PatternGridTest, CustomLayerWithoutALayerIsTransparent)
{
    params().setPopup(kContentTypeParam, kCustomLayerChoice);
    params().setLayer(kContentLayerParam, Host::LayerChoice::None);
    auto input = gradientWorld(24, 16);
    auto transparent = makeWorld(24, 16, [](int, int) { return Rgba{}; });
    EXPECT_TRUE(sameImage(*render(*input), *transparent));

    params().setLayer(kContentLayerParam, Host::LayerChoice::Input);
    effect().injection().failCheckout(kContentLayerParam);
    World output(24, 16, k8Bit);
    EXPECT_COMMAND(renderRecord(*input, output), PF_Err_NONE);
    EXPECT_TRUE(sameImage(output, *transparent));
    effect().injection().allowCheckout(kContentLayerParam);

    // The input itself, by default: every pixel of a 2 x 2 grid's cells.
    params().setPopup(kContentModeParam, 3);
    params().setSlider(kColumnCountParam, 2);
    params().setSlider(kRowCountParam, 2);
    unaffected();
    auto shown = render(*input);
    EXPECT_FALSE(sameImage(*shown, *transparent));
}

// The content layer resampled into cells of another size mixes its texels
// premultiplied: what is stored under its transparent pixels never shows,
// in any content mode, and a translucent layer keeps its colour.
TEST_F(PatternGridTest, ResampledLayerContentNeverShowsWhatLiesUnderTransparency)
{
    World overBlack(37, 29, k8Bit);
    World overColour(37, 29, k8Bit);
    fillSoftLogo(overBlack, 0);
    fillSoftLogo(overColour, 7);
    params().setSlider(kColumnCountParam, 3);
    params().setSlider(kRowCountParam, 2);
    params().setPopup(kContentTypeParam, kCustomLayerChoice);
    unaffected();
    World input(80, 60, k8Bit);
    for (A_long mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        params().setPopup(kContentModeParam, mode);
        params().setLayerImage(kContentLayerParam, overBlack);
        const auto fromBlack = render(input);
        params().setLayerImage(kContentLayerParam, overColour);
        EXPECT_TRUE(sameImage(*fromBlack, *render(input)));
    }

    auto translucent = makeWorld(37, 29, [](int, int) { return Rgba{200 / 255.0, 100 / 255.0, 50 / 255.0, 0.5}; });
    params().setLayerImage(kContentLayerParam, *translucent);
    params().setPopup(kContentModeParam, 3); // "Stretch"
    const auto output = render(input);
    const Rgba want = premultipliedAt(*translucent, 0, 0);
    for (const auto &[x, y] : {std::pair{5, 5}, std::pair{40, 20}, std::pair{70, 50}})
        EXPECT_LE(largest(premultipliedAt(*output, x, y), want), kTolerance) << x << ", " << y;
}

// ---------------------------------------------------------------------------
// The random pick: about the asked share of the cells, the same cells for
// the same seed, others for another.

class PatternGridRandomTest : public PatternGridTest {
protected:
    // The cells of an 80 x 80 grid of 4 x 4 pixels that a pick faded out,
    // each read inside its rectangle's one-pixel rim.
    std::set<int> pickedCells(int seed, double percent)
    {
        params().setSlider(kColumnCountParam, 80);
        params().setSlider(kRowCountParam, 80);
        params().setPopup(kContentTypeParam, 6); // "Rectangle", filling its cell
        params().setPopup(kContentModeParam, 3);
        params().setPopup(kAffectModeParam, 2);
        params().setSlider(kAffectRandomSeedParam, seed);
        setPercent(kAffectRangeParam, percent);
        setPercent(kOpacityParam, 100);
        auto output = renderSize(320, 320);
        std::set<int> picked;
        for (int r = 0; r < 80; ++r) {
            for (int c = 0; c < 80; ++c) {
                const double a = premultipliedAt(*output, 4 * c + 1, 4 * r + 2).a;
                EXPECT_TRUE(a < kTolerance || a > 1 - kTolerance) << c << ", " << r << ": " << a;
                if (a < 0.5)
                    picked.insert(r * 80 + c);
            }
        }
        return picked;
    }
};

TEST_F(PatternGridRandomTest, PicksTheShareAskedTheSameForOneSeed)
{
    const std::set<int> first = pickedCells(7, 30);
    EXPECT_NEAR(first.size() / 6400.0, 0.30, 0.03);
    EXPECT_EQ(pickedCells(7, 30), first);
    const std::set<int> other = pickedCells(8, 30);
    EXPECT_NEAR(other.size() / 6400.0, 0.30, 0.03);
    EXPECT_NE(other, first);
    // A larger share keeps the cells of a smaller one.
    const std::set<int> more = pickedCells(7, 60);
    EXPECT_TRUE(std::includes(more.begin(), more.end(), first.begin(), first.end()));
    EXPECT_TRUE(pickedCells(7, 0).empty());
    EXPECT_EQ(pickedCells(7, 100).size(), 6400u);
}

// "Random Direction" turns a fully affected cell's offset back along x for
// about half the cells and along y for about half, picked apart for each
// axis, the same cells on every frame. A cell's content moved right leaves
// its left edge empty; moved down, its top edge.
TEST_F(PatternGridTest, RandomDirectionTurnsBackTheOffsetOfAboutHalfTheCells)
{
    constexpr int kCells = 20;
    params().setSlider(kColumnCountParam, kCells);
    params().setSlider(kRowCountParam, kCells);
    params().setPopup(kContentTypeParam, 6); // "Rectangle"
    params().setPopup(kContentModeParam, 3);
    setPercent(kAffectRangeParam, 100);
    params().setFloatSlider(kAffectFeatherParam, 0);
    params().setFloatSlider(kOffsetXParam, 3);
    params().setFloatSlider(kOffsetYParam, 2);
    params().setSlider(kOffsetRandomSeedParam, 11);
    const auto turnedBack = [this](bool randomDirection) {
        params().setCheckbox(kRandomDirectionParam, randomDirection);
        auto output = renderSize(10 * kCells, 10 * kCells);
        std::set<int> backX, backY;
        for (int r = 0; r < kCells; ++r) {
            for (int c = 0; c < kCells; ++c) {
                if (premultipliedAt(*output, 10 * c + 1, 10 * r + 5).a > 0.5)
                    backX.insert(r * kCells + c);
                if (premultipliedAt(*output, 10 * c + 5, 10 * r + 1).a > 0.5)
                    backY.insert(r * kCells + c);
            }
        }
        return std::pair{backX, backY};
    };
    const auto [plainX, plainY] = turnedBack(false);
    EXPECT_TRUE(plainX.empty());
    EXPECT_TRUE(plainY.empty());
    const auto [backX, backY] = turnedBack(true);
    constexpr double kCount = kCells * kCells;
    EXPECT_NEAR(backX.size() / kCount, 0.5, 0.1);
    EXPECT_NEAR(backY.size() / kCount, 0.5, 0.1);
    EXPECT_NE(backX, backY);
    EXPECT_EQ(turnedBack(true), std::pair(backX, backY));
}

// Every content the menu offers builds and draws inside its cells: spacing
// leaves a gap between them that stays empty.
TEST_F(PatternGridTest, EveryContentDrawsInsideItsCells)
{
    auto input = gradientWorld(48, 24);
    params().setSlider(kColumnCountParam, 2);
    params().setSlider(kRowCountParam, 2);
    params().setFloatSlider(kGridSpaceXParam, 4); // cells of 24 x 12 from x = 0 and 28
    unaffected();
    for (A_long type = 1; type <= 11; ++type) {
        SCOPED_TRACE(type);
        params().setPopup(kContentTypeParam, type);
        auto output = render(*input);
        double inside = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 48; ++x) {
                const double a = premultipliedAt(*output, x, y).a;
                if (x >= 24 && x < 28) {
                    EXPECT_EQ(a, 0.0) << x << ", " << y;
                }
                inside += a;
            }
        }
        EXPECT_GT(inside, 20.0);
    }
}

// ---------------------------------------------------------------------------
// At a preview downsample of 2, pixel sizes given at full resolution act at
// half; counts and percentages do not change. The cells show the layer,
// whose look has nothing tied to pixels: a shape's soft edge is a full-size
// pixel wide, so the preview of a frame twice as large (which this is) has
// edges half as wide as the full render of this one.

TEST_F(PatternGridTest, PixelSizesHalveAtAHalfResolutionPreview)
{
    auto input = gradientWorld(40, 24);
    const auto configure = [this](double scale) {
        params().setPopup(kContentTypeParam, 11); // "Custom Layer": the input
        params().setSlider(kColumnCountParam, 4);
        params().setSlider(kRowCountParam, 3);
        setPercent(kAffectRangeParam, 60);
        params().setFloatSlider(kAffectFeatherParam, 20 * scale);
        params().setFloatSlider(kOffsetXParam, 4 * scale);
        params().setFloatSlider(kOffsetYParam, -2 * scale);
        params().setFloatSlider(kGridSpaceXParam, 2 * scale);
        params().setFloatSlider(kGridSpaceYParam, 1 * scale);
        params().setFloatSlider(kGridOffsetParam, 5 * scale);
    };
    configure(1);
    auto full = render(*input);
    effect().setDownsample({1, 2}, {1, 2});
    configure(2);
    auto half = render(*input);
    EXPECT_TRUE(sameImage(*full, *half, 1.0));
    // The sizes do act: the same values at full resolution differ.
    effect().setDownsample({1, 1}, {1, 1});
    EXPECT_FALSE(sameImage(*render(*input), *half, 1.0));
}

} // namespace
} // namespace Orvyn::Testing
