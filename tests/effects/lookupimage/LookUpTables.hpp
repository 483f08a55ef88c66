// Look-up tables for the tests, as a user would make them, and what the
// effect should make of a colour through them, computed on the CPU.
//
// A table of `tilesPerRow` x `tilesPerRow` square tiles of `levels` + 1
// pixels each: tile n, at column n mod tilesPerRow and row n div
// tilesPerRow from the top, holds blue level n / levels; inside it pixel
// (i, j) holds red i / levels and green j / levels, green growing down the
// host's rows.
#pragma once

#include "OutputModel.hpp"
#include "host/Host.hpp"

#include <memory>

namespace Orvyn::Testing {

// The effect's parameters.
inline constexpr PF_ParamIndex kLookUpType = 1;
inline constexpr PF_ParamIndex kLookUpLayer = 2;
inline constexpr PF_ParamIndex kIntensity = 3;

struct TableShape {
    int tilesPerRow;
    int levels;
    int size() const { return tilesPerRow * (levels + 1); }
};

inline constexpr TableShape kTable8x8{8, 63}; // 512 x 512
inline constexpr TableShape kTable4x4{4, 15}; // 64 x 64

// The colour a table stores for red, green and blue in 0..1.
using ColourMap = StraightColour (*)(double r, double g, double b);

StraightColour identityMap(double r, double g, double b);
StraightColour invertMap(double r, double g, double b);
// Each output channel depends on another input channel, so a table read
// with red and green swapped, upside down, or from the wrong tile shows.
StraightColour curveMap(double r, double g, double b);

// An 8-bit table of `map` at every grid colour. Its alpha is `alpha`
// everywhere: the effect does not use it.
std::unique_ptr<Host::World> makeTable(const TableShape &shape, ColourMap map, float alpha = 255.0f);

// What the effect gives for each pixel through `table` laid out as `shape`
// says, whatever the table's size: the two tiles beside its blue level read
// with GL's linear filter (clamped to the edge) between the centres of the
// first and last texels wholly inside each tile (half a texel in from its
// edges where tiles are whole texels wide), blended by the fraction of
// blue, all as premultiplied colour and then divided by the blend's alpha
// (black where the table is transparent), then mixed with the input by
// `intensity` (0..1); the input's alpha stays. In a preview at
// 1/`divisor`, `table` is the one the host hands over: each texel the mean
// of divisor x divisor full-size pixels, the tiles' edges where the
// full-size table has them.
PixelModel lookUpModel(const Host::World &table, const TableShape &shape, double intensity, int divisor = 1);

} // namespace Orvyn::Testing
