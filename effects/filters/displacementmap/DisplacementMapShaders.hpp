// The displacement programs: a main shared by every map and the
// generateMap of one of them, and the pass that fills the pattern's cell
// table (CellTable.hpp).
#pragma once

#include <string>

namespace Orvyn::DisplacementMap {

// Where the map pass takes its map from.
enum class MapSource {
    HashedPattern, // the pattern, each pixel hashing its cells' numbers
    TabledPattern, // the pattern, the numbers read from the cell table
    Layer,         // a channel of the map layer
};

std::string displacementFragmentSource(MapSource source);

// The cell table's pass: the numbers of one cell a texel.
std::string cellTableFragmentSource();

} // namespace Orvyn::DisplacementMap
