// Which cells about a pixel's own the pattern has to weigh.
//
// The pattern weighs the 5 x 5 cells about a pixel's cell by how near their
// points lie, with a weight of exactly 0 from 1.414 cells on. A cell's
// point lies at its corner moved by up to "Position Random" of a cell along
// each axis, so how near it can come to any pixel of the centre cell is
// known from the cell's offset and the jitter alone. A cell whose point
// always lies at least the square root of 2 away weighs 0 everywhere, and
// is farther than the centre cell's own point (within the square root of 2
// of every pixel of its cell), so it is never the nearest cell either:
// leaving it out changes no pixel. At no jitter 12 of the 25 cells can
// weigh, at half a cell 15, at full jitter 21 (never the four corners).
#pragma once

#include "framework/math/Vector2d.hpp"

#include <cstdint>

namespace Orvyn::DisplacementMap {

// Bit 5 (gy + 2) + (gx + 2) stands for the cell (gx, gy) from the pixel's
// own, each -2 to 2: the order in which the pass visits them.
using NearCells = std::uint32_t;

inline constexpr int kNeighbourhoodCells = 25;

// The cells whose point can come nearer than the square root of 2 to a
// pixel of the centre cell when the jitter along x and y reaches `random`
// of a cell (the "Position Random" fractions, as the pass gets them: in
// single precision).
NearCells nearCells(const Vector2d &random);

} // namespace Orvyn::DisplacementMap
