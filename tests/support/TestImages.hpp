// Images for effect tests.
#pragma once

#include "RgbaImage.hpp"
#include "host/Host.hpp"

#include <functional>
#include <memory>

namespace Orvyn::Testing {

// An image with no symmetry: every pixel differs from its mirror images
// across both axes. It holds transparent pixels with colour, opaque ones,
// full white and black, and, in float, channels below 0 and above 1.
void fillTestImage(Host::World &world, unsigned seed = 1);

// Opaque colours covering the 8-bit extremes and a spread between them:
// red, green and blue each take 0, 255 and values across the range, so
// every channel meets 0 and 255 against every other; a grey ramp runs along
// the last row. At least 16 x 16 pixels make every combination appear.
void fillColourRamp(Host::World &world);

// Opaque 8-bit noise: every channel of every pixel drawn at random from
// `seed`, so that a move by one pixel shows.
void fillOpaqueNoise(Host::World &world, unsigned seed);

// An opaque ramp for comparing a preview with the full render: red rises
// 4 levels (of 255) a column and green 4 a row, flat before the pixel
// centre 7.5 and after size - 4.5 (so at most 4 (size - 12)); blue is 200.
// For sizes that are multiples of 6, the pixels a 1/2 or a 1/3 preview
// keys its pixels on (PreviewShrink::KeptPixel) have their centres every 2 or 3 pixels
// from 1.5 on, and both kinks lie on such centres: a linear read between
// kept pixels gives what the full picture holds there, and a read clamped
// at the edge of the kept pixels finds the flat edge the full picture has.
// Any format.
void fillPreviewRamp(Host::World &world);

// A new 8-bit world filled so: 16 colour rows, then the grey row.
std::unique_ptr<Host::World> colourRampWorld(int width = 16, int height = 17);

// A new 8-bit world filled from a straight colour per pixel (each channel
// clamped to 0..1 and rounded to a byte), its rows padded by 3 pixels so
// that a reader or writer ignoring the row bytes shows.
std::unique_ptr<Host::World> makeWorld(int width, int height, const std::function<Rgba(int, int)> &pixel);

// A logo on nothing: a disc and a bar of bright colours whose alpha falls
// from full to 0 across soft edges a few pixels wide, fully transparent
// around them. What is stored under the transparent pixels is black when
// `hiddenSeed` is 0 and bright random colour drawn from it otherwise: two
// fills that differ only in `hiddenSeed` look the same, and any effect
// must render them alike. Any size of at least 16 x 16; any format.
void fillSoftLogo(Host::World &world, unsigned hiddenSeed);

// An image transparent but for an opaque rectangle [x0, x1) x [y0, y1);
// the colour of every pixel is `rgb`, inside and out.
void fillRectangle(Host::World &world, int x0, int y0, int x1, int y1, const Host::PixelValue &rgb = {0, 200, 60, 40});

// A disc of `radius` around (cx, cy) with its rim softened over a pixel,
// on transparency.
void fillDisc(Host::World &world, double cx, double cy, double radius);

} // namespace Orvyn::Testing
