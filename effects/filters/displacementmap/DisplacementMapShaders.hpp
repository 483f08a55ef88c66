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

// What a map pass's program is made for.
struct MapProgram {
    MapSource source = MapSource::HashedPattern;
    // The cells a pattern's pass weighs (the rest it passes over); 0 for
    // the layer's.
    NearCells near = 0;
    // Whether red and blue are read apart from green.
    bool aberration = false;
    friend bool operator==(const MapProgram &, const MapProgram &) = default;
};

// The map pass, the render's last: it ends with layerOrHostPixel
// (LastPass.hpp).
std::string displacementFragmentSource(const MapProgram &program);

// The cell table's pass: the numbers of one cell a texel.
std::string cellTableFragmentSource();

} // namespace Orvyn::DisplacementMap
