// The project's sample image: something where effects show. Smooth colour
// gradients, hard edges at several angles, saturated patches, fine detail,
// a grey wedge, partial and full transparency, and nothing symmetric top
// to bottom or left to right, so a flipped or mirrored result is obvious.
#pragma once

#include "tools/pngio/PngImage.hpp"

namespace Orvyn::Sample {

// An 8-bit RGBA image, the same for the same size on every machine.
Png::PngImage makeSampleImage(int width = 640, int height = 360);

} // namespace Orvyn::Sample
