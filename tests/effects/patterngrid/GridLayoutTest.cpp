// The grid's layout on the CPU: worked layouts of small grids, one row per
// setting that moves cells (spacing, the odd-row or odd-column offset and
// its wrap, an extent spacing has pulled to nothing or less, the overlap
// orders, rounded counts), and the quads the buffer gets.
#include "effects/generators/patterngrid/GridLayout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace Orvyn::PatternGrid {
namespace {

struct Placed {
    int column;
    int row;
    double x;
    double y;

    bool operator==(const Placed &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Placed &p)
{
    return out << "(" << p.column << ", " << p.row << " at " << p.x << ", " << p.y << ")";
}

std::vector<Placed> placed(const GridLayout &layout)
{
    std::vector<Placed> cells;
    for (const GridCell &cell : buildGrid(layout))
        cells.push_back({cell.column, cell.row, cell.corner.x, cell.corner.y});
    return cells;
}

// 2 x 2 cells of 50 x 30 on a 100 x 60 layer.
GridLayout twoByTwo()
{
    GridLayout layout;
    layout.viewSize = {100, 60};
    layout.columnCount = 2;
    layout.rowCount = 2;
    return layout;
}

struct LayoutCase {
    std::string name;
    GridLayout layout;
    std::vector<Placed> cells; // in drawing order
};

void PrintTo(const LayoutCase &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<LayoutCase> layoutCases()
{
    std::vector<LayoutCase> cases;
    const auto add = [&cases](std::string name, auto change, std::vector<Placed> cells) {
        GridLayout layout = twoByTwo();
        change(layout);
        cases.push_back({std::move(name), layout, std::move(cells)});
    };
    // Later cells lie on top: the side that is on top is drawn last.
    add("LeftAndTopOnTop", [](GridLayout &) {}, {{1, 1, 50, 30}, {0, 1, 0, 30}, {1, 0, 50, 0}, {0, 0, 0, 0}});
    add("LeftAndBottomOnTop", [](GridLayout &l) { l.bottomOnTop = true; },
        {{1, 0, 50, 0}, {0, 0, 0, 0}, {1, 1, 50, 30}, {0, 1, 0, 30}});
    add("RightAndTopOnTop", [](GridLayout &l) { l.rightOnTop = true; },
        {{0, 1, 0, 30}, {1, 1, 50, 30}, {0, 0, 0, 0}, {1, 0, 50, 0}});
    add("RightAndBottomOnTop",
        [](GridLayout &l) {
            l.rightOnTop = true;
            l.bottomOnTop = true;
        },
        {{0, 0, 0, 0}, {1, 0, 50, 0}, {0, 1, 0, 30}, {1, 1, 50, 30}});
    // The wrap extent grows with the spacing (120 x 70): nothing wraps.
    add("Spacing", [](GridLayout &l) { l.gridSpace = {10, 5}; },
        {{1, 1, 60, 35}, {0, 1, 0, 35}, {1, 0, 60, 0}, {0, 0, 0, 0}});
    add("HalfCellByRow", [](GridLayout &l) { l.gridOffset = 25; },
        {{1, 1, 75, 30}, {0, 1, 25, 30}, {1, 0, 50, 0}, {0, 0, 0, 0}});
    // Pushed wholly past the extent (110 >= 100): back at the left, 10 in.
    add("PastTheExtentWrapsToTheLeft", [](GridLayout &l) { l.gridOffset = 60; },
        {{1, 1, 10, 30}, {0, 1, 60, 30}, {1, 0, 50, 0}, {0, 0, 0, 0}});
    // Wholly left of 0 (-60 + 50 <= 0): to the right end; a cell that only
    // overlaps the edge (-10) stays.
    add("NegativeOffsetWrapsToTheRight", [](GridLayout &l) { l.gridOffset = -60; },
        {{1, 1, -10, 30}, {0, 1, 40, 30}, {1, 0, 50, 0}, {0, 0, 0, 0}});
    // Odd columns move down; one pushed past the bottom comes in at the top.
    add("ByColumn",
        [](GridLayout &l) {
            l.offsetMode = GridOffsetMode::ByColumn;
            l.gridOffset = 40;
        },
        {{1, 1, 50, 10}, {0, 1, 0, 30}, {1, 0, 50, 40}, {0, 0, 0, 0}});
    // Spacing of minus a cell: the columns all start at 0 and the extent
    // across is 0, which has nothing to wrap into.
    add("NoExtentAcross", [](GridLayout &l) { l.gridSpace = {-50, 0}; },
        {{1, 1, 0, 30}, {0, 1, 0, 30}, {1, 0, 0, 0}, {0, 0, 0, 0}});
    // Less than nothing (-20): columns step left and stay there.
    add("NegativeExtentAcross", [](GridLayout &l) { l.gridSpace = {-60, 0}; },
        {{1, 1, -10, 30}, {0, 1, 0, 30}, {1, 0, -10, 0}, {0, 0, 0, 0}});
    add("NoExtentDown",
        [](GridLayout &l) {
            l.gridSpace = {0, -30};
            l.gridOffset = 120;
        },
        {{1, 1, 70, 0}, {0, 1, 20, 0}, {1, 0, 50, 0}, {0, 0, 0, 0}});
    // 2.5 columns are 3, rounded half away from zero.
    add("OddCountsRoundHalfAway",
        [](GridLayout &l) {
            l.viewSize = {90, 30};
            l.columnCount = 2.5;
            l.rowCount = 1;
            l.offsetMode = GridOffsetMode::ByColumn;
            l.gridOffset = 15;
        },
        {{2, 0, 60, 0}, {1, 0, 30, 15}, {0, 0, 0, 0}});
    return cases;
}

class GridLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GridLayoutTest, PlacesEveryCellInDrawingOrder)
{
    const LayoutCase &c = GetParam();
    const std::vector<Placed> cells = placed(c.layout);
    EXPECT_EQ(cells, c.cells);
    for (const Placed &p : cells)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p;
}

INSTANTIATE_TEST_SUITE_P(Layouts, GridLayoutTest, ::testing::ValuesIn(layoutCases()),
                         [](const auto &info) { return info.param.name; });

TEST(GridLayout, TenByTenOnFullHdIsCellsOf192By108)
{
    GridLayout layout;
    layout.viewSize = {1920, 1080};
    const std::vector<GridCell> cells = buildGrid(layout);
    ASSERT_EQ(cells.size(), 100u);
    for (const GridCell &cell : cells) {
        EXPECT_EQ(cell.corner.x, 192.0 * cell.column);
        EXPECT_EQ(cell.corner.y, 108.0 * cell.row);
    }
    std::vector<float> vertices;
    cellVertices(cells, {192, 108}, vertices);
    EXPECT_EQ(vertices.size(), 600u * kFloatsPerVertex);
}

TEST(GridLayout, CountsBelowOneMakeNoCells)
{
    EXPECT_EQ(roundedCount(2.5), 3);
    EXPECT_EQ(roundedCount(2.49), 2);
    EXPECT_EQ(roundedCount(0.5), 0);
    EXPECT_EQ(roundedCount(-3), 0);
    EXPECT_EQ(roundedCount(std::nan("")), 0);
    GridLayout layout = twoByTwo();
    layout.rowCount = 0;
    EXPECT_TRUE(buildGrid(layout).empty());
}

// Two triangles from the placed corner, each vertex carrying the cell's
// column, row and corner.
TEST(GridLayout, EachCellIsTwoTrianglesCarryingItsCellAndCorner)
{
    std::vector<float> vertices{99.0f};
    cellVertices({GridCell{3, 2, {10, 20}}}, {5, 4}, vertices);
    const std::vector<float> expected = {
        10, 20, 3, 2, 10, 20, //
        10, 24, 3, 2, 10, 20, //
        15, 24, 3, 2, 10, 20, //
        15, 24, 3, 2, 10, 20, //
        15, 20, 3, 2, 10, 20, //
        10, 20, 3, 2, 10, 20, //
    };
    EXPECT_EQ(vertices, expected);
}

} // namespace
} // namespace Orvyn::PatternGrid
