// A CPU model of "QX Skin Retouch" in double precision, written from the
// effect's description: skin hues are replaced by a bilateral blur (sigma
// 10 full-size pixels in space, 0.1 in colour, neighbours weighed by their
// alpha), then every pixel is whitened, reddened and pinked.
#pragma once

#include "OutputModel.hpp"
#include "host/Host.hpp"

namespace Orvyn::Testing {

struct SkinRetouchSettings {
    double blur = 0;       // "Skin Blur"
    double range = 0.1;    // fractions
    double whiten = 0;
    double redden = 0;
    double pinking = 0;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Sets the effect's five parameters to `s` (fractions as percent).
void applySettings(Host::ParamModel &params, const SkinRetouchSettings &s);

// The tone steps on straight colour (each skipped at 0, each clamped).
Rgb toneSteps(Rgb c, const SkinRetouchSettings &s);

// Hue, 0..1, as the effect computes it.
double hueOf(const Rgb &c);

// The straight colour the pass computes at pixel (x, y) of `input`, at a
// preview's `divisor` (`input` then the frame made smaller): lengths of
// the blur are full-size pixels divided by it.
StraightColour skinRetouchModel(const Host::World &input, const SkinRetouchSettings &s, int x, int y,
                                int divisor = 1);

} // namespace Orvyn::Testing
