// What Gamma, Contrast and Hue And Saturation do to one straight colour,
// computed on the CPU in double from the effects' definitions: the models
// the rendered images are held against (through hostFromStraight, which
// adds the 8-bit layer and the output quad).
#pragma once

#include "OutputModel.hpp"

namespace Orvyn::Testing {

// Red, green and blue to the power `gamma`; 0 to the power 0 is 1.
StraightColour gammaModel(const StraightColour &in, double gamma);

// (x - 0.5) * contrast + 0.5 + brightness / 100 on red, green and blue.
StraightColour contrastModel(const StraightColour &in, double contrast, double brightness);

// The YIQ hue turned by -fmod(hue, 360) degrees (a colour without chroma,
// or a turn of 0, is not turned), back to red, green and blue, then mixed
// with its luminance (0.2125, 0.7154, 0.0721) by `saturation`.
StraightColour hueSaturationModel(const StraightColour &in, double hue, double saturation);

} // namespace Orvyn::Testing
