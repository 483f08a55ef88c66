// The pattern's cell table on its own: the cells it covers hold every cell
// any pixel reads, whatever the grid's turn and offset; when a table pays;
// and, on a real driver, a table kept from render to render at one size and
// made anew at another, whose texels follow their cells' indices.
#include "effects/filters/displacementmap/CellTable.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace Orvyn::DisplacementMap {
namespace {

using namespace gl;

// The map pass's cell index of pixel (x, y), in double precision: the grid
// turned by the rotation and moved by the offset about the frame's centre.
std::pair<double, double> cellOf(const PatternParams &p, const Vector2d &view, int x, int y)
{
    const double a = p.rotation * 3.14159265358979323846 / 180.0;
    const double sx = ((x + 0.5) / view.x - 0.5) * view.x;
    const double sy = ((y + 0.5) / view.y - 0.5) * view.y;
    const double px = std::cos(a) * sx + std::sin(a) * sy - p.offset.x * view.x;
    const double py = -std::sin(a) * sx + std::cos(a) * sy - p.offset.y * view.y;
    return {std::floor(px / (view.x / p.columns)), std::floor(py / (view.y / p.rows))};
}

// Every pixel's own cell and the two cells each way about it lie inside
// the range, over grids turned, moved and sized at random.
TEST(CellRange, HoldsEveryCellAPixelReads)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> angle(-720, 720), offset(-10, 10);
    std::uniform_int_distribution<int> count(1, 300), side(1, 90);
    for (int trial = 0; trial < 200; ++trial) {
        PatternParams p;
        p.columns = count(random);
        p.rows = count(random);
        p.rotation = angle(random);
        p.offset = {offset(random), offset(random)};
        const Vector2d view(side(random), side(random));
        const CellRange cells = cellsRead(p, view);
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ": " << p.columns << " x " << p.rows << ", "
                                          << p.rotation << " degrees, view " << view.x << " x " << view.y);
        ASSERT_FALSE(cells.empty());
        for (int y = 0; y < view.y; ++y) {
            for (int x = 0; x < view.x; ++x) {
                const auto [column, row] = cellOf(p, view, x, y);
                ASSERT_GE(column - 2, cells.firstColumn) << x << ", " << y;
                ASSERT_LE(column + 2, cells.firstColumn + cells.columns - 1) << x << ", " << y;
                ASSERT_GE(row - 2, cells.firstRow) << x << ", " << y;
                ASSERT_LE(row + 2, cells.firstRow + cells.rows - 1) << x << ", " << y;
            }
        }
    }
}

// An unturned grid centred on the frame: its cells and the three beyond
// each side (two read, one for rounding).
TEST(CellRange, AnUnturnedGridCoversItsCellsAndThreeMore)
{
    PatternParams p;
    p.columns = 30;
    p.rows = 20;
    EXPECT_EQ(cellsRead(p, {1920, 1080}), (CellRange{-18, -13, 37, 27}));
    p.offset = {0.5, -0.25};
    EXPECT_EQ(cellsRead(p, {1920, 1080}), (CellRange{-33, -8, 37, 27}));
    // A grid pushed out of reach of any index a float holds exactly.
    p.offset = {1e7, 0};
    EXPECT_TRUE(cellsRead(p, {1920, 1080}).empty());
}

TEST(CellRange, ATablePaysUpToTheFramesPixelsAndTheTextureLimit)
{
    const struct {
        CellRange cells;
        Vector2d view;
        int maxTexture;
        bool pays;
    } cases[] = {
        {{0, 0, 37, 37}, {1920, 1080}, 16384, true},
        {{0, 0, 40, 30}, {40, 30}, 16384, true},     // as many texels as pixels
        {{0, 0, 41, 30}, {40, 30}, 16384, false},    // one column more
        {{0, 0, 3006, 3006}, {1920, 1080}, 16384, false},
        {{0, 0, 20000, 3}, {16384, 16384}, 16384, false}, // wider than a texture
        {{0, 0, 0, 5}, {100, 100}, 16384, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(cellTablePays(c.cells, c.view, c.maxTexture), c.pays)
            << c.cells.columns << " x " << c.cells.rows << " cells, view " << c.view.x << " x " << c.view.y;
    }
}

class CellTableTest : public testing::GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        // A layer on the stack, as when an effect's passes begin.
        OpenglRenderTarget::instance().resize(64, 48);
        OpenglRenderTarget::instance().bind();
    }

    std::vector<float> texels(const CellTable &table)
    {
        std::vector<float> values(static_cast<std::size_t>(table.size().width) * table.size().height * 4);
        testing::readFloatTexels(table.texture(), values.data());
        return values;
    }
};

// The table is kept while the number of cells stays, wherever they lie, and
// made anew when it changes; its texels follow the cells: a range one cell
// further on holds the same numbers one texel earlier.
TEST_F(CellTableTest, IsKeptAtOneSizeRemadeAtAnotherAndFollowsTheCells)
{
    CellTable table;
    PatternParams pattern;
    pattern.positionSeed = 17;
    pattern.colorSeed = 4242;
    table.draw(OpenglRenderTarget::instance(), {-4, -3, 9, 7}, pattern);
    const GLuint first = table.texture();
    const std::vector<float> before = texels(table);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(table.size(), PixelSize(9, 7));
    for (std::size_t i = 0; i < before.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(before[i + k], 0.0f);
            ASSERT_LT(before[i + k], 1.0f);
        }
        ASSERT_EQ(before[i + 3], 0.0f);
    }

    table.draw(OpenglRenderTarget::instance(), {-3, -3, 9, 7}, pattern);
    testing::expectKeptOrRemade({table.texture()}, {first}, true); // the same number of cells
    const std::vector<float> moved = texels(table);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x + 1 < 9; ++x) {
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(moved[(y * 9 + x) * 4 + k], before[(y * 9 + x + 1) * 4 + k]) << x << ", " << y;
            }
        }
    }

    pattern.colorSeed = 1;
    table.draw(OpenglRenderTarget::instance(), {-3, -3, 9, 7}, pattern);
    testing::expectKeptOrRemade({table.texture()}, {first}, true);
    EXPECT_NE(texels(table), moved) << "another seed, other values";

    table.draw(OpenglRenderTarget::instance(), {-3, -3, 10, 7}, pattern);
    testing::expectKeptOrRemade({table.texture()}, {first}, false); // the old table gone
    EXPECT_EQ(table.size(), PixelSize(10, 7));

    // The target's top layer is bound again, over the whole frame.
    EXPECT_EQ(testing::viewport(), (std::array<GLint, 4>{0, 0, 64, 48}));
    EXPECT_TRUE(testing::drainErrors().empty());
}

} // namespace
} // namespace Orvyn::DisplacementMap
