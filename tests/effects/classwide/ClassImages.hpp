// The images the class-wide tables render: a frame with smooth colour,
// soft-edged holes and a translucent band; layers with 1-pixel lines; the
// look-up table; and pairs that differ only under alpha 0.
#pragma once

#include "host/Host.hpp"

#include <memory>

namespace Orvyn::Testing {

// Opaque smooth colour across the frame, a soft-edged transparent hole,
// a translucent band and flat patches of the channel extremes along the
// top: what every effect has something to do with, and nothing finer than
// a preview at 1/2 can hold.
std::unique_ptr<Host::World> previewFrame(int width, int height);

// The frame with its alpha fading out to 0 towards its right border over
// its last 8 columns (the last one transparent), as a picture with a soft
// vignette does. A preview whose divisor does not divide the width leaves
// that transparent column out, and at any divisor its block is averaged
// with the ramp.
std::unique_ptr<Host::World> frameFadingToItsBorder(int width, int height);

// A layer for parameters an effect resamples: the frame's smooth colour
// and hole, the band's edges soft (4 pixels) and no patches. Nothing in it
// is finer than a preview at 1/2 can hold, so the layer made smaller and
// then magnified, moved or turned is, within a level or so, the full layer
// treated alike and then made smaller.
std::unique_ptr<Host::World> smoothLayer(int width, int height);

// Another layer for layer parameters: smooth colour crossed by 1-pixel
// lines in both directions at both parities, and a 1-pixel border, on
// transparency. A preview that picks pixels loses or doubles the lines.
std::unique_ptr<Host::World> linedLayer(int width, int height);

// A layer cut like a picture frame, 24 x 24: a flat dark border of 7
// pixels at the top and left and 6 at the bottom and right round a flat
// light centre 11 pixels wide. At 1/3 (and 1/2) the top and left borders
// end inside a texel of the layer made smaller, which then holds both
// colours.
std::unique_ptr<Host::World> framedLayer();

// Bright random colour drawn from `seed` under every pixel of alpha 0:
// the same picture, which no effect may show.
void hideColourUnderAlphaZero(Host::World &world, unsigned seed);

// A 512 x 512 look-up table (64 tiles of 64 x 64, blue by tile, red
// along the row, green down the column) that turns each colour into its
// complement.
std::unique_ptr<Host::World> complementTable();

} // namespace Orvyn::Testing
