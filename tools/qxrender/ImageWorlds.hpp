// Images between PNG samples and host worlds.
//
// Channels are straight (not premultiplied) on both sides, as the host's
// worlds are. Values are scaled between the file's range (0..255 or
// 0..65535) and the world's (0..255, 0..32768 or 0..1 float) and rounded
// to the nearest: an 8-bit file in an 8-bit world, and back, is exact.
#pragma once

#include "host/World.hpp"
#include "tools/pngio/PngImage.hpp"

#include <memory>

namespace Orvyn::Tools {

// A world of `format` holding the image; grey becomes red = green = blue,
// no alpha becomes opaque. Throws Host::HostError for an unknown format.
std::unique_ptr<Host::World> worldFromImage(const Png::PngImage &image, PF_PixelFormat format);

// The world as a PNG: 8 bits from an 8-bit world, 16 from a 16-bit or a
// float one (float clamped to 0..1, 16-bit channels above 32768 taken as
// 32768). Colour always; an alpha channel only when a pixel is not fully
// opaque.
Png::PngImage imageFromWorld(const Host::World &world);

} // namespace Orvyn::Tools
