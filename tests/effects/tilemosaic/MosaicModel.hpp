// A CPU model of QX Tile Mosaic's geometry: which tile a pixel belongs to
// and where that tile takes its colour, and which tiles a plain sweep
// takes away. Pixel coordinates: x across, y down the rows, from the
// top-left corner; pixel (x, y) covers [x, x + 1) x [y, y + 1).
#pragma once

namespace Orvyn::Testing {

struct CellPoint {
    double x = 0, y = 0;
};

// A tile of the normal size: an index that tells tiles apart, its colour
// point (where the input is sampled, with linear filtering) and its centre
// as the transitions measure it (clamped to [1, size - 1]).
struct TileOf {
    long id = 0;
    CellPoint colourPoint;
    CellPoint centre;
};

// Squares of width * height pixels, aligned on the layer's top-left corner.
TileOf squareTileOf(int x, int y, double width, double height, int layerWidth, int layerHeight);

// Triangles of base `width` and height `height`: the layer sheared by half
// a base per height, each sheared cell split along its diagonal.
TileOf triangleTileOf(int x, int y, double width, double height, int layerWidth, int layerHeight);

enum class Sweep { Linear = 1, RadialIn = 2, RadialOut = 3 };

// Where a tile centre lies along a plain sweep, 0 to 1: from the start
// corner along `degrees` for the linear sweep, from the layer centre
// outwards (over half its diagonal) for the radial ones.
double sweepPosition(Sweep sweep, double degrees, CellPoint centre, int layerWidth, int layerHeight);

// Whether a plain sweep at `progress` takes the tile at `position` away.
bool sweepRemoves(Sweep sweep, double progress, double position);

} // namespace Orvyn::Testing
