// Glow computed on the CPU from its definition, for the cases where that
// is practical: the blend of a known glow over the input, the glow of a
// uniform colour, and the glow of a layer small enough for one level.
//
// Glow over input (the input straight; the glow premultiplied, its colour
// the weighted sum of premultiplied colour, its alpha the weighted alpha):
//   p = input with alpha min(input.a, glow.a); s = glow.rgb / glow.a;
//   fa = glow.a + p.a (1 - glow.a);
//   r = (1 - glow.a / fa) p.rgb + (glow.a / fa) ((1 - p.a) s + p.a mode(p.rgb, s));
//   r over the input with coverage glow.a, premultiplied:
//   out.a = input.a (1 - glow.a) + glow.a;
//   out.rgb = (input.rgb input.a (1 - glow.a) + r glow.a) / out.a;
// and the input itself where glow.a < 0.0001.
#pragma once

#include "OutputModel.hpp"
#include "RgbaImage.hpp"
#include "host/Host.hpp"

#include <vector>

namespace Orvyn::Testing {

// "Blend Mode" as the host counts it, 1 to 5.
enum class Mode { Multiply = 1, Add, Lighten, Screen, Overlay };
const char *modeName(Mode mode);

// A value as an 8-bit texture stores it.
double unorm8(double v);

// The weight of each pyramid level for m levels.
std::vector<double> levelWeightsModel(int m, double size, double intensity);

// The glow over one input pixel (see above).
StraightColour glowOver(const StraightColour &input, const Rgba &glow, Mode mode);

// The glow image of a layer with one pyramid level: the input's
// premultiplied colour and alpha kept where the luma of its colour passes
// the threshold, blurred down
// the columns and along the rows with the sigma-3 Gaussian (taps -8..8,
// clamped edges) through 8-bit textures, times size x intensity, stored in
// 8 bits. Fractions as the sliders' percentages / 100.
RgbaImage oneLevelGlow(const Host::World &input, double threshold, double size, double intensity);

// The output of a glow image over the input.
PixelModel glowModel(const RgbaImage &glow, Mode mode);

} // namespace Orvyn::Testing
