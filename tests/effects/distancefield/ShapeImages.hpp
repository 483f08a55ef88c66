// Input layers for the distance field's tests, as the render uploads them:
// RGBA floats in host order, alpha in channel 0, every channel a multiple
// of 1/255 as an 8-bit layer gives.
#pragma once

#include "BlurReference.hpp"

namespace Orvyn::testing {

// A disc with a slot cut from its bottom edge to its centre, its rim
// softened over a pixel; colour varies across it. Not symmetric about
// either axis.
FloatImage discWithNotch(int width, int height);

// Every pixel of the same alpha.
FloatImage uniformAlpha(int width, int height, float alpha);

// Opaque but for two transparent pixels: (0, row) in the first column and
// (column, 0) in the first row.
FloatImage openingsOnTheFirstRowAndColumn(int width, int height, int row, int column);

} // namespace Orvyn::testing
