// Where the cells of a pattern grid go: the CPU side of the grid, rebuilt on
// every frame and sent to the card as one buffer of quads.
//
// The layer of W x H pixels is cut into cols x rows cells of W / cols by
// H / rows pixels. Cell (c, r) has its corner at c (w + spaceX), r (h +
// spaceY); odd rows ("By Row") or odd columns ("By Column") are pushed on
// by the grid offset, and a cell pushed wholly off the grid's wrap extent
// (the layer plus the spacing of every cell) comes back from the other
// side. Cells come in drawing order: later cells lie over earlier ones.
#pragma once

#include "framework/math/Vector2d.hpp"

#include <cstddef>
#include <vector>

namespace Orvyn::PatternGrid {

enum class GridOffsetMode { ByRow, ByColumn };

struct GridLayout {
    Vector2d viewSize{0.0, 0.0};
    double columnCount = 10.0; // as read, not rounded
    double rowCount = 10.0;
    GridOffsetMode offsetMode = GridOffsetMode::ByRow;
    double gridOffset = 0.0; // pixels, as viewSize
    bool rightOnTop = false; // "Grid X Overlap Mode" is "Right On Top"
    bool bottomOnTop = false; // "Grid Y Overlap Mode" is "Bottom On Top"
    Vector2d gridSpace{0.0, 0.0}; // pixels, as viewSize
};

struct GridCell {
    int column = 0;
    int row = 0;
    Vector2d corner; // the placed top-left corner, pixels as viewSize
};

// The counts as cells: rounded half away from zero. Counts below one make
// no cells.
int roundedCount(double count);

// Every cell in drawing order.
std::vector<GridCell> buildGrid(const GridLayout &layout);

// One cell as it goes to the vertex buffer: six vertices of position,
// (column, row) and corner, two floats each.
inline constexpr std::size_t kFloatsPerVertex = 6;
inline constexpr std::size_t kVerticesPerCell = 6;
inline constexpr std::size_t kFloatsPerCell = kFloatsPerVertex * kVerticesPerCell;

// The cells' quads of `cellSize`, appended to `vertices` (emptied first).
void cellVertices(const std::vector<GridCell> &cells, const Vector2d &cellSize, std::vector<float> &vertices);

} // namespace Orvyn::PatternGrid
