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

// A new world of `format` holding `source` at the downsample factors.
//
// Each pixel takes the source pixel under its centre: column x reads
// source column floor((x + 0.5) x den / num), clamped to the last column,
// and rows alike. Depths convert through 0..1 (8-bit 255, 16-bit 32768 and
// float 1.0 being full scale), rounded to the nearest step and clamped to
// the integer formats' range; a copy at the source's own depth keeps the
// bytes as they are.
std::unique_ptr<World> downsampledCopy(const World &source, PF_RationalScale x, PF_RationalScale y,
                                       PF_PixelFormat format);

} // namespace Orvyn::Host
