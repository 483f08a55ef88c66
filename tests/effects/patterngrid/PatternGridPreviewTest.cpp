// QX Pattern Grid's previews: a render at a downsample is the full render
// made smaller. The grid is laid out at full size, so the random pick and
// the sweep affect the cells the full render affects, and as far.
#include "PatternGridFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using namespace PatternGrid;
using Host::World;

struct AffectCase {
    const char *name;
    A_long mode; // 1-based "Affect Mode"
    double range; // percent
    double feather; // full-size pixels
};

TEST_F(PatternGridTest, APreviewAffectsTheCellsOfTheFullRender)
{
    // Cells of 12, 6 and 4 pixels at 1/1, 1/2 and 1/3; rectangles filling
    // them, faded out as far as they are affected.
    constexpr int kCells = 20, kCell = 12, kSide = kCells * kCell;
    params().setSlider(kColumnCountParam, kCells);
    params().setSlider(kRowCountParam, kCells);
    params().setPopup(kContentTypeParam, 6); // "Rectangle"
    params().setPopup(kContentModeParam, 3); // "Stretch"
    setPercent(kOpacityParam, 100);
    params().setSlider(kAffectRandomSeedParam, 7);
    setDegrees(kAffectAngleParam, 30);
    const AffectCase cases[] = {
        {"random pick", 2, 30, 0},
        {"hard sweep", 1, 45, 0},
        {"feathered sweep", 1, 60, 90},
    };
    for (const AffectCase &c : cases) {
        params().setPopup(kAffectModeParam, c.mode);
        setPercent(kAffectRangeParam, c.range);
        params().setFloatSlider(kAffectFeatherParam, c.feather);
        // The alpha at each cell's centre.
        const auto cellAlphas = [&](unsigned divisor) {
            effect().setDownsample({1, divisor}, {1, divisor});
            const auto output = renderSize(kSide / int(divisor), kSide / int(divisor));
            std::vector<double> alphas;
            for (int r = 0; r < kCells; ++r) {
                for (int col = 0; col < kCells; ++col) {
                    const int middle = kCell / int(divisor) / 2;
                    const int step = kCell / int(divisor);
                    alphas.push_back(premultipliedAt(*output, col * step + middle, r * step + middle).a);
                }
            }
            return alphas;
        };
        const std::vector<double> full = cellAlphas(1);
        int affected = 0;
        for (const double a : full)
            affected += a < 0.5;
        ASSERT_GT(affected, kCells * kCells / 10) << c.name;
        ASSERT_LT(affected, kCells * kCells * 9 / 10) << c.name;
        for (const unsigned divisor : {2u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + ", 1/" + std::to_string(divisor));
            const std::vector<double> preview = cellAlphas(divisor);
            int wrong = 0;
            for (std::size_t i = 0; i < full.size(); ++i) {
                if (std::abs(preview[i] - full[i]) > 1.5 / 255.0 && ++wrong <= 3)
                    ADD_FAILURE() << "cell " << i % kCells << ", " << i / kCells << ": alpha " << preview[i]
                                  << ", at full size " << full[i];
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// ---------------------------------------------------------------------------
// Coverage: the alpha summed over the frame, in percent of its pixels. A
// preview's soft edges stand for the full render's one-pixel edges, so a
// shape covers as much of the frame at 1/2, 1/3 and 1/4 as at full size.

double coveragePercent(const World &output)
{
    double sum = 0.0;
    for (int y = 0; y < output.height(); ++y)
        for (int x = 0; x < output.width(); ++x)
            sum += premultipliedAt(output, x, y).a;
    return 100.0 * sum / (output.width() * output.height());
}

// 432 x 288 divides by 2, 3 and 4. Its 4 x 6 cells are 108 x 48 pixels,
// and a fitted shape's square of 48 pixels starts 30 pixels into its cell:
// at 1/4 a render pixel's centre falls on the square's sides.
constexpr int kFrameWidth = 432, kFrameHeight = 288;

struct ShapeContent {
    const char *name;
    A_long contentType; // 1-based "Content Type"
};

constexpr ShapeContent kShapes[] = {
    {"Circle", 1},    {"Ring", 2},    {"Heart", 3},   {"Cross", 4},    {"Triangle", 5},
    {"Rectangle", 6}, {"Hexagon", 7}, {"Octagon", 8}, {"T Shape", 9}, {"Chevron", 10},
};

// Where the edge is measured: in the cell (each fit), over the whole layer
// ("Sample Map"), or in cells whose content is scaled, which widens or
// narrows the edge with it.
struct EdgeLayout {
    const char *name;
    A_long contentMode; // 1-based "Content Mode"
    double scale;       // percent, on the cells the sweep reaches
    double rotation;    // degrees, likewise
    std::vector<A_long> contentTypes;
};

class PatternGridCoverageTest : public PatternGridTest {
protected:
    // The coverage at full size, then at each divisor, each within a point
    // of it.
    void expectSameCoverage(const std::string &what)
    {
        const double full = coveragePercent(*renderSize(kFrameWidth, kFrameHeight));
        ASSERT_GT(full, 2.0) << what;
        for (const int divisor : {2, 3, 4}) {
            effect().setDownsample({1, static_cast<A_u_long>(divisor)}, {1, static_cast<A_u_long>(divisor)});
            const double preview = coveragePercent(*renderSize(kFrameWidth / divisor, kFrameHeight / divisor));
            EXPECT_NEAR(preview, full, 1.0) << what << " at 1/" << divisor << " covers " << preview
                                            << " % of the frame, at full size " << full << " %";
        }
        effect().setDownsample({1, 1}, {1, 1});
    }
};

TEST_F(PatternGridCoverageTest, APreviewCoversWhatTheFullRenderCovers)
{
    params().setSlider(kColumnCountParam, 4);
    params().setSlider(kRowCountParam, 6);
    for (const ShapeContent &shape : kShapes) {
        params().setPopup(kContentTypeParam, shape.contentType);
        expectSameCoverage(shape.name);
    }
}

TEST_F(PatternGridCoverageTest, APreviewCoversWhatTheFullRenderCoversInEveryLayoutOfTheEdge)
{
    params().setSlider(kColumnCountParam, 4);
    params().setSlider(kRowCountParam, 6);
    // A sweep over the frame: the cells it reaches are turned and scaled
    // by different amounts.
    setPercent(kAffectRangeParam, 60);
    params().setFloatSlider(kAffectFeatherParam, 200);
    setDegrees(kAffectAngleParam, 20);
    const EdgeLayout layouts[] = {
        {"Fit Big", 2, 0, 0, {2, 3, 5}},
        {"Stretch", 3, 0, 0, {1, 2, 3, 5}},
        {"Sample Map", 4, 0, 0, {1, 2, 3, 5, 6}},
        {"Shrunk and turned", 1, -60, 35, {1, 2, 3, 5, 6}},
        {"Grown and turned", 1, 50, -20, {1, 2, 3, 5, 6}},
    };
    for (const EdgeLayout &layout : layouts) {
        params().setPopup(kContentModeParam, layout.contentMode);
        setPercent(kScaleParam, layout.scale);
        setDegrees(kRotationParam, layout.rotation);
        for (const A_long contentType : layout.contentTypes) {
            params().setPopup(kContentTypeParam, contentType);
            expectSameCoverage(std::string(layout.name) + ", " + kShapes[contentType - 1].name);
        }
    }
}

// ---------------------------------------------------------------------------
// A straight edge along the pixels: a preview pixel is the mean of the full
// render's block it stands for, the soft edge's profile included, whatever
// the content mode makes of a pixel in the content's units.

// 384 x 192 in 4 x 4 cells of 96 x 48 pixels: every edge of the rectangles
// below lies between the pixels of a preview at 1/2, 1/3 and 1/4.
constexpr int kEdgeFrameWidth = 384, kEdgeFrameHeight = 192;
constexpr int kEdgeCellWidth = 96, kEdgeCellHeight = 48;

struct StraightEdgeLayout {
    const char *name;
    A_long contentMode; // 1-based "Content Mode"
    double scale;       // percent, on every cell
};

// The largest difference in alpha between the preview and the full
// render's blocks, along the middle row and column of every cell: they
// cross each rectangle's sides away from its corners, where the mean of a
// block is not that of one edge.
double largestDifferenceAcrossEdges(const World &full, const World &preview, int divisor, std::string &where)
{
    const auto blockMean = [&](int x, int y) {
        double sum = 0.0;
        for (int j = 0; j < divisor; ++j)
            for (int i = 0; i < divisor; ++i)
                sum += premultipliedAt(full, x * divisor + i, y * divisor + j).a;
        return sum / (divisor * divisor);
    };
    double largest = 0.0;
    const auto check = [&](int x, int y) {
        const double difference = std::abs(premultipliedAt(preview, x, y).a - blockMean(x, y));
        if (difference > largest) {
            largest = difference;
            where = std::to_string(x) + ", " + std::to_string(y);
        }
    };
    for (int middle = kEdgeCellHeight / 2; middle < kEdgeFrameHeight; middle += kEdgeCellHeight)
        for (int x = 0; x < preview.width(); ++x)
            check(x, middle / divisor);
    for (int middle = kEdgeCellWidth / 2; middle < kEdgeFrameWidth; middle += kEdgeCellWidth)
        for (int y = 0; y < preview.height(); ++y)
            check(middle / divisor, y);
    return largest;
}

TEST_F(PatternGridTest, AStraightEdgeInAPreviewIsTheFullRendersMadeSmaller)
{
    params().setSlider(kColumnCountParam, 4);
    params().setSlider(kRowCountParam, 4);
    params().setPopup(kContentTypeParam, 6); // "Rectangle"
    // Every cell fully affected, so that a scale acts on all of them.
    setPercent(kAffectRangeParam, 100);
    params().setFloatSlider(kAffectFeatherParam, 0);
    // Fit Small: a 48-pixel square, soft over a pixel. Fit Big: a 96-pixel
    // square cut by its cell, soft over two pixels across (one pixel in
    // the content is a pixel of the cell's shorter side). Stretch: the
    // cell, soft over two pixels across and one down. Sample Map: the whole
    // layer, likewise. Halved: the content half as large, its edge twice as
    // wide; grown by half: a 72-pixel square, its edge two thirds as wide.
    const StraightEdgeLayout layouts[] = {
        {"Fit Small", 1, 0}, {"Fit Big", 2, 0},      {"Stretch", 3, 0},
        {"Sample Map", 4, 0}, {"Stretch halved", 3, -50}, {"Fit Small grown", 1, 50},
    };
    for (const StraightEdgeLayout &layout : layouts) {
        params().setPopup(kContentModeParam, layout.contentMode);
        setPercent(kScaleParam, layout.scale);
        effect().setDownsample({1, 1}, {1, 1});
        const auto full = renderSize(kEdgeFrameWidth, kEdgeFrameHeight);
        for (const int divisor : {2, 3, 4}) {
            effect().setDownsample({1, static_cast<A_u_long>(divisor)}, {1, static_cast<A_u_long>(divisor)});
            const auto preview = renderSize(kEdgeFrameWidth / divisor, kEdgeFrameHeight / divisor);
            std::string where;
            const double largest = largestDifferenceAcrossEdges(*full, *preview, divisor, where);
            // Each is rounded to 8 bits: the preview once, the block's mean
            // from pixels rounded each.
            EXPECT_LE(largest, 1.5 / 255.0) << layout.name << " at 1/" << divisor << ": alpha off by "
                                            << largest * 255.0 << " levels at " << where;
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
