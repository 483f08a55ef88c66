// The displacement programs: a main shared by every map and the
// generateMap of one of them, and the pass that fills the pattern's cell
// table (CellTable.hpp).
#pragma once

#include "effects/filters/displacementmap/NearCells.hpp"

#include <string>

namespace Orvyn::DisplacementMap {

// Where the map pass takes its map from.
enum class MapSource {
    HashedPattern, // the pattern, each pixel hashing its cells' numbers
    TabledPattern, // the pattern, the numbers read from the cell table
    Layer,         // a channel of the map layer
};

// A pattern's pass weighs the cells `near` holds and passes over the rest;
// the layer's ignores it.
std::string displacementFragmentSource(MapSource source, NearCells near);

// The cell table's pass: the numbers of one cell a texel.
std::string cellTableFragmentSource();

} // namespace Orvyn::DisplacementMap
