#include "effects/generators/patterngrid/GridLayout.hpp"

#include <cmath>

namespace Orvyn::PatternGrid {
namespace {

// The wrap of one component. An extent that is not positive (spacing that
// pulls the cells in by a whole cell or more) has no repeat to wrap into:
// such a component stays where it is.
bool wrapsAlong(double extent)
{
    return extent > 0.0;
}

double wrapped(double p, double extent)
{
    if (!wrapsAlong(extent))
        return p;
    const double q = std::fmod(p, extent);
    return q < 0.0 ? q + extent : q;
}

// A cell wholly past the far end of the extent, or wholly before 0, comes
// back from the other side; one that only overlaps an edge stays.
bool outside(double p, double size, double extent)
{
    return wrapsAlong(extent) && (p >= extent || p + size <= 0.0);
}

GridCell placeCell(const GridLayout &layout, const Vector2d &cellSize, const Vector2d &extent, int c, int r)
{
    const Vector2d shift = layout.offsetMode == GridOffsetMode::ByRow ? Vector2d(layout.gridOffset, 0.0)
                                                                      : Vector2d(0.0, layout.gridOffset);
    Vector2d p(c * cellSize.x + c * layout.gridSpace.x, r * layout.gridSpace.y + r * cellSize.y);
    p += Vector2d(std::fmod(r, 2.0) * shift.x, std::fmod(c, 2.0) * shift.y);
    if (outside(p.x, cellSize.x, extent.x) || outside(p.y, cellSize.y, extent.y))
        p = Vector2d(wrapped(p.x, extent.x), wrapped(p.y, extent.y));
    return {c, r, p};
}

} // namespace

int roundedCount(double count)
{
    if (!(count >= 1.0))
        return 0;
    return static_cast<int>(std::round(count));
}

std::vector<GridCell> buildGrid(const GridLayout &layout)
{
    const int rows = roundedCount(layout.rowCount);
    const int cols = roundedCount(layout.columnCount);
    std::vector<GridCell> cells;
    if (rows == 0 || cols == 0)
        return cells;
    cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    const Vector2d cellSize(layout.viewSize.x / cols, layout.viewSize.y / rows);
    const Vector2d extent(layout.viewSize.x + cols * layout.gridSpace.x,
                          layout.viewSize.y + rows * layout.gridSpace.y);
    // Later cells cover earlier ones: the side that is "on top" comes last.
    for (int i = 0; i < rows; ++i) {
        const int r = layout.bottomOnTop ? i : rows - 1 - i;
        for (int j = 0; j < cols; ++j) {
            const int c = layout.rightOnTop ? j : cols - 1 - j;
            cells.push_back(placeCell(layout, cellSize, extent, c, r));
        }
    }
    return cells;
}

void cellVertices(const std::vector<GridCell> &cells, const Vector2d &cellSize, std::vector<float> &vertices)
{
    vertices.clear();
    vertices.reserve(cells.size() * kFloatsPerCell);
    for (const GridCell &cell : cells) {
        const auto x0 = static_cast<float>(cell.corner.x);
        const auto y0 = static_cast<float>(cell.corner.y);
        const auto x1 = static_cast<float>(cell.corner.x + cellSize.x);
        const auto y1 = static_cast<float>(cell.corner.y + cellSize.y);
        const float corners[kVerticesPerCell][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        for (const auto &position : corners) {
            vertices.insert(vertices.end(), {position[0], position[1], static_cast<float>(cell.column),
                                             static_cast<float>(cell.row), x0, y0});
        }
    }
}

} // namespace Orvyn::PatternGrid
