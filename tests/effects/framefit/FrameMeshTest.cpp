// The nine-slice strip checked as geometry: its vertex count, that its
// triangles cover the frame rectangle once (no gap, no overlap), that the
// texture coordinate at every covered point is the nine-slice map's
// (corners at the texture's own size and whole, also beside tiles cut
// short; edges stretched across their margin; the centre stretched or
// repeated at the texture's centre size), and that every triangle reads
// only its own piece of the texture.
#include "CaseName.hpp"
#include "effects/generators/framefit/FrameMesh.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Orvyn::FrameFit {
namespace {

struct MeshCase {
    const char *name;
    Rectf frame;
    Vector2f texture;
    FrameMargins margins; // top, bottom, left, right
    FrameScale scale;
    std::size_t vertices; // counted by hand from the tiles
    bool repeatX;         // the centre repeats along x (else stretched)
    bool repeatY;
};

constexpr auto S = FrameScale::Stretch;
constexpr auto R = FrameScale::Repeat;

// N = centre + 8 (columns - 1) + 8 (rows - 1) + 24, the centre being 4
// stretched or (rows - 1)(4 (columns - 1) + 2) tiled.
const MeshCase kCases[] = {
    {"stretch, no margins", {0, 0, 300, 200}, {100, 100}, {0, 0, 0, 0}, S, 44, false, false},
    {"stretch, margins 20", {0, 0, 300, 200}, {100, 100}, {20, 20, 20, 20}, S, 44, false, false},
    {"stretch, uneven margins, moved", {10, 5, 300, 200}, {100, 80}, {10, 30, 25, 5}, S, 44, false, false},
    {"repeat, partial tiles", {0, 0, 200, 140}, {100, 100}, {20, 20, 20, 20}, R, 92, true, true},
    {"repeat, partial tiles, moved", {10, 5, 200, 140}, {100, 100}, {20, 20, 20, 20}, R, 92, true, true},
    {"repeat, partial tiles, between pixels", {16.7f, 3.35f, 606.6f, 341.3f}, {100, 100}, {20, 20, 20, 20}, R,
     6 * (4 * 10 + 2) + 8 * 10 + 8 * 6 + 24, true, true},
    {"repeat, whole tiles", {0, 0, 160, 100}, {100, 100}, {20, 20, 20, 20}, R, 58, true, true},
    {"repeat, a sliver snapped away", {0, 0, 160.05f, 100}, {100, 100}, {20, 20, 20, 20}, R, 58, true, true},
    {"repeat, uneven margins", {0, 0, 230, 170}, {90, 70}, {10, 15, 5, 25}, R, 4 * 18 + 8 * 4 + 8 * 4 + 24, true,
     true},
    {"repeat, a preview's fractional margins", {0, 0, 213, 120}, {33, 33}, {6.6666667f, 7, 6.6666667f, 7}, R,
     6 * (4 * 11 + 2) + 8 * 11 + 8 * 6 + 24, true, true},
    {"repeat, inside less than a tile", {0, 0, 80, 70}, {100, 100}, {20, 20, 20, 20}, R, 44 + 2, true, true},
    {"repeat, no centre piece", {0, 0, 200, 140}, {40, 40}, {20, 20, 20, 20}, S, 44, false, false},
    {"repeat, no centre piece at all", {0, 0, 200, 140}, {40, 40}, {20, 20, 20, 20}, R, 44, false, false},
    {"repeat, no centre width", {0, 0, 200, 140}, {40, 100}, {20, 20, 20, 20}, R, 60, false, true},
    {"repeat, no centre height", {0, 0, 200, 140}, {100, 40}, {20, 20, 20, 20}, R, 14 + 8 * 3 + 8 + 24, true,
     false},
    {"repeat, margins wider than the texture", {0, 0, 200, 140}, {100, 100}, {20, 20, 60, 60}, R, 60, false, true},
    // Margins that do not fit across the frame are narrowed, all by one
    // factor: here 0.8, left and right 400 and top and bottom 16.
    {"repeat, margins wider than the frame", {0, 0, 800, 140}, {1200, 100}, {20, 20, 500, 500}, R, 60, false,
     true},
    // Here 0.3 (300 / 1000): every margin 150, an inside with no height.
    {"stretch, margins wider than the frame", {0, 0, 800, 300}, {1200, 1200}, {500, 500, 500, 500}, S, 44, false,
     false},
    // Here 50 / 60: the inside has no height, and its width still repeats.
    {"repeat, margins taller than the frame", {0, 0, 300, 50}, {100, 100}, {40, 20, 10, 10}, R, 18 + 8 * 4 + 8 + 24,
     true, false},
    {"repeat, a 1-pixel centre along x", {0, 0, 1000, 140}, {41, 100}, {20, 20, 20, 20}, R,
     2 * (4 * 960 + 2) + 8 * 960 + 16 + 24, true, true},
    {"repeat, a 1-pixel centre both ways", {0, 0, 1920, 1080}, {41, 41}, {20, 20, 20, 20}, R, 44, false, false},
};

// The factor by which margins wider together than the frame are narrowed
// on screen, one for all four.
double screenFactor(const Rectf &f, const FrameMargins &m)
{
    double factor = 1.0;
    if (m.left + m.right > f.width)
        factor = std::min(factor, double(f.width) / (double(m.left) + m.right));
    if (m.top + m.bottom > f.height)
        factor = std::min(factor, double(f.height) / (double(m.top) + m.bottom));
    return factor;
}

// The nine-slice map along one axis, worked out from the piece sizes:
// position p in [lo, hi] of the frame, texture size `size`, margins `a`
// (near) and `b` (far) cut from the texture and drawn `fit` times as wide;
// 0 at the near edge of the texture, 1 at the far. Repeated tiles keep the
// texture's own size.
double expectedTex(double p, double lo, double hi, double size, double a, double b, double fit, bool repeat)
{
    const double in1 = lo + a * fit;
    const double in2 = hi - b * fit;
    if (p < in1)
        return (p - lo) / fit / size;
    if (p > in2)
        return (size - b + (p - in2) / fit) / size;
    const double centre = size - a - b;
    const double share = repeat ? std::fmod((p - in1) / centre, 1.0) : (p - in1) / (in2 - in1);
    return (a + share * centre) / size;
}

// Which of the three pieces along an axis holds p (0 near, 1 centre, 2
// far), and the range of texture coordinates that piece may read: the
// piece's span of the texture, in texels, as readRange (tested on its own
// below) makes it.
int pieceAt(double p, double lo, double hi, double a, double b, double fit)
{
    return p < lo + a * fit ? 0 : p > hi - b * fit ? 2 : 1;
}
ReadRange pieceRange(int piece, double size, double a, double b)
{
    const double ends[4] = {0.0, a, size - b, size};
    return readRange(static_cast<float>(ends[piece]), static_cast<float>(ends[piece + 1]),
                     static_cast<float>(size));
}

// Twice the signed area of a triangle.
double cross(const FrameVertex &a, const FrameVertex &b, const FrameVertex &c)
{
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

class FrameMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(FrameMeshTest, CountCoverageAndTextureMap)
{
    const MeshCase &c = GetParam();
    std::vector<FrameVertex> vertices(7); // replaced, not appended to
    buildFrameMesh(c.frame, c.texture, c.margins, c.scale, vertices);
    ASSERT_EQ(vertices.size(), c.vertices);
    for (const FrameVertex &v : vertices) {
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v));
        ASSERT_EQ(v.z, 1.0f);
        ASSERT_EQ(v.w, 1.0f);
    }
    // Sample points every half pixel, off every piece and tile boundary
    // (those fall on whole pixels or on .05) and off the diagonals: each
    // lies in exactly one triangle of the strip, and there its interpolated
    // texture coordinate is the map's.
    constexpr double kOffsetX = 0.213;
    constexpr double kOffsetY = 0.371;
    const Rectf &f = c.frame;
    const int columns = static_cast<int>(f.width * 2);
    const int rows = static_cast<int>(f.height * 2);
    std::vector<int> hits(static_cast<std::size_t>(columns) * rows, 0);
    const FrameMargins &m = c.margins;
    const double fit = screenFactor(f, m);
    double area = 0;
    int wrongUv = 0;
    int wrongRange = 0;
    std::string firstWrong;
    std::string firstWrongRange;
    for (std::size_t k = 2; k < vertices.size(); ++k) {
        const FrameVertex &a = vertices[k - 2];
        const FrameVertex &b = vertices[k - 1];
        const FrameVertex &d = vertices[k];
        const double twice = cross(a, b, d);
        area += std::fabs(twice) / 2;
        if (twice == 0)
            continue;
        // One piece per triangle: all three vertices carry the range of
        // texture coordinates the piece under it may read. (Margins
        // narrowed to fit leave slivers of rounding error between them,
        // no piece's.)
        const bool sliver = std::fabs(twice) < 1e-3;
        const double cx = (double(a.x) + b.x + d.x) / 3;
        const double cy = (double(a.y) + b.y + d.y) / 3;
        const ReadRange across =
            pieceRange(pieceAt(cx, f.x, f.maxX(), m.left, m.right, fit), c.texture.x, m.left, m.right);
        const ReadRange down =
            pieceRange(2 - pieceAt(cy, f.y, f.maxY(), m.top, m.bottom, fit), c.texture.y, m.bottom, m.top);
        for (const FrameVertex *corner : {&a, &b, &d}) {
            if (!sliver && (corner->uLow != across.low || corner->uHigh != across.high || corner->vLow != down.low ||
                            corner->vHigh != down.high)) {
                if (wrongRange++ == 0)
                    firstWrongRange = "triangle " + std::to_string(k - 2) + " about (" + std::to_string(cx) +
                                      ", " + std::to_string(cy) + ") reads u " + std::to_string(corner->uLow) +
                                      " .. " + std::to_string(corner->uHigh) + ", v " +
                                      std::to_string(corner->vLow) + " .. " + std::to_string(corner->vHigh);
            }
        }
        const double minX = std::min({a.x, b.x, d.x}), maxX = std::max({a.x, b.x, d.x});
        const double minY = std::min({a.y, b.y, d.y}), maxY = std::max({a.y, b.y, d.y});
        const int i0 = std::max(0, static_cast<int>(std::floor((minX - f.x - kOffsetX) * 2)));
        const int i1 = std::min(columns - 1, static_cast<int>(std::ceil((maxX - f.x - kOffsetX) * 2)));
        const int j0 = std::max(0, static_cast<int>(std::floor((minY - f.y - kOffsetY) * 2)));
        const int j1 = std::min(rows - 1, static_cast<int>(std::ceil((maxY - f.y - kOffsetY) * 2)));
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                const FrameVertex p{static_cast<float>(f.x + kOffsetX + 0.5 * i), static_cast<float>(f.y + kOffsetY + 0.5 * j)};
                const double wa = cross(b, d, p) / twice;
                const double wb = cross(d, a, p) / twice;
                const double wd = cross(a, b, p) / twice;
                if (wa < 0 || wb < 0 || wd < 0)
                    continue;
                ++hits[static_cast<std::size_t>(j) * columns + i];
                const double u = wa * a.u + wb * b.u + wd * d.u;
                const double v = wa * a.v + wb * b.v + wd * d.v;
                const double wantU =
                    expectedTex(p.x, f.x, f.maxX(), c.texture.x, m.left, m.right, fit, c.repeatX);
                const double wantV =
                    1.0 - expectedTex(p.y, f.y, f.maxY(), c.texture.y, m.top, m.bottom, fit, c.repeatY);
                if (std::fabs(u - wantU) > 1e-3 || std::fabs(v - wantV) > 1e-3) {
                    if (wrongUv++ == 0)
                        firstWrong = "at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") uv (" +
                                     std::to_string(u) + ", " + std::to_string(v) + ") expected (" +
                                     std::to_string(wantU) + ", " + std::to_string(wantV) + ")";
                }
            }
        }
    }
    EXPECT_NEAR(area, double(f.width) * f.height, 1e-3 * f.width * f.height);
    int gaps = 0, overlaps = 0;
    for (const int h : hits) {
        gaps += h == 0;
        overlaps += h > 1;
    }
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(wrongUv, 0) << firstWrong;
    EXPECT_EQ(wrongRange, 0) << firstWrongRange;
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameMeshTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MeshCase> &info) {
                             return Testing::caseName(info.param.name);
                         });

// The worked stretch example: texture 100 x 100 cut 20 from each side over
// a 300 x 200 frame. The corners are 20 x 20 and show the texture's
// corners; the centre quad spans 260 x 160 and shows its middle 60 x 60.
TEST(FrameMesh, StretchPiecesAreExact)
{
    std::vector<FrameVertex> v;
    buildFrameMesh({0, 0, 300, 200}, {100, 100}, {20, 20, 20, 20}, FrameScale::Stretch, v);
    ASSERT_GE(v.size(), 4u);
    const FrameVertex centre[] = {{20, 20, 1, 0.2f, 0.8f, 1}, {280, 20, 1, 0.8f, 0.8f, 1},
                                  {20, 180, 1, 0.2f, 0.2f, 1}, {280, 180, 1, 0.8f, 0.2f, 1}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(v[k].x, centre[k].x);
        EXPECT_FLOAT_EQ(v[k].y, centre[k].y);
        EXPECT_FLOAT_EQ(v[k].u, centre[k].u);
        EXPECT_FLOAT_EQ(v[k].v, centre[k].v);
    }
    // The strip's first and last corners: (0, 0) shows texture (0, 1),
    // (0, 200) shows (0, 0).
    const auto has = [&v](float x, float y, float s, float t) {
        return std::any_of(v.begin(), v.end(), [&](const FrameVertex &p) {
            return p.x == x && p.y == y && p.u == s && p.v == t;
        });
    };
    EXPECT_TRUE(has(0, 0, 0, 1));
    EXPECT_TRUE(has(300, 0, 1, 1));
    EXPECT_TRUE(has(0, 200, 0, 0));
    EXPECT_TRUE(has(300, 200, 1, 0));
}

// The coordinates a piece may be read at reach from the centre of its first
// whole texel to the centre of its last. A texel that a margin ends inside
// (at a preview, where the host made each texel the mean of a block) holds
// both pieces' colours and belongs to neither.
TEST(FrameMesh, APieceReadsOnlyTheTexelsWhollyInsideIt)
{
    struct RangeCase {
        float from, to, texels; // the span in texels
        float first, last;      // texel indices
    } const cases[] = {
        {20, 80, 100, 20, 79},               // whole texels
        {80, 20, 100, 20, 79},               // either order
        {2.3333333f, 9, 11, 3, 8},           // a centre from a third into a texel
        {0, 2.3333333f, 11, 0, 1},           // and its margin
        {6.6666667f, 26, 33, 7, 25},         // a centre from two thirds into a texel
        {0, 6.6666667f, 33, 0, 5},           // and its margin
        {10.5f, 20, 50, 11, 19},             // half a texel is not the piece's
        {6.6f, 6.9f, 33, 6, 6},              // no texel whole: the one under the middle
        {0.3f, 1.3f, 10, 0, 0},              // likewise, across two texels
        {20, 20, 40, 20, 20},                // nothing at all: likewise
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " .. " + std::to_string(c.to));
        const ReadRange r = readRange(c.from, c.to, c.texels);
        EXPECT_FLOAT_EQ(r.low * c.texels - 0.5f, c.first);
        EXPECT_FLOAT_EQ(r.high * c.texels - 0.5f, c.last);
    }
}

} // namespace
} // namespace Orvyn::FrameFit
