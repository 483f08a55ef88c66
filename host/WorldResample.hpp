// Copies of a world at a preview downsample and another pixel depth: what a
// layer parameter set to an image hands the plug-in.
#pragma once

#include "host/World.hpp"
#include "hostapi/hostapi.h"

#include <memory>

namespace Orvyn::Host {

// A size at a downsample factor (size x num / den, rounded down), at least
// one pixel of a non-empty size. A factor with num <= 0 or den 0 is taken
// as 1.
int downsampledSize(int size, const PF_RationalScale &scale);

// A new world of `format` holding `source` at the downsample factors, as
// a preview's input world would be: the source made smaller.
//
// Each pixel is the mean of the source area under it (column x covers
// source columns x x den / num to (x + 1) x den / num, a pixel cut by the
// border counted for its share, and rows alike), taken over premultiplied
// colour: alpha is the mean alpha, and the colour is weighed by each
// pixel's alpha, so what lies under alpha 0 never shows and a 1-pixel line
// keeps its share of the block. The mean is stored straight, a block with
// no alpha at all as transparent black. Depths convert through 0..1 (8-bit
// 255, 16-bit 32768 and float 1.0 being full scale), rounded to the nearest
// step and clamped to the integer formats' range. At factor 1 each pixel is
// kept as it is (its colour under alpha 0 too), and a copy at the source's
// own depth keeps the bytes.
std::unique_ptr<World> downsampledCopy(const World &source, PF_RationalScale x, PF_RationalScale y,
                                       PF_PixelFormat format);

} // namespace Orvyn::Host
