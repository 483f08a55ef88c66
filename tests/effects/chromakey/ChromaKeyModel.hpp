// What "QX Chroma Key" should make of an 8-bit image, computed on the CPU
// in double precision from the published BT.709 coefficients.
#pragma once

#include "OutputModel.hpp"
#include "RgbaImage.hpp"
#include "host/Host.hpp"

namespace Orvyn::Testing {

struct KeySettings {
    PF_Pixel key{255, 0, 255, 0}; // alpha, red, green, blue
    double similarity = 80;       // the sliders as entered, 0..1000
    double smoothness = 70;
    double spill = 100;
};

struct Chroma {
    double cb = 0, cr = 0;
};

// Limited-range BT.709 Cb and Cr of red, green and blue in 0..1.
Chroma chromaOf(double r, double g, double b);
double chromaDistance(const Chroma &a, const Chroma &b);

// The 1.5 power of how far `excess` lies into a ramp of `width`; a ramp of
// no width is a step that keeps an excess of 0 inside.
double keyRamp(double excess, double width);

// A pixel of straight colour `in` at chroma distance `distance` from the
// key (already averaged over its neighbourhood).
StraightColour keyPixel(const StraightColour &in, double distance, const KeySettings &settings);

// Every pixel of `input`, each measured over its neighbourhood: itself
// once, and twice each the samples one pixel off along one axis and half a
// pixel along the other, at (+-1, +-1/2) and (+-1/2, -+1) pixels, clamped
// at the edges, mixed as premultiplied colour and divided by their alpha
// (black where all is transparent); the sum over 9. The offsets are in
// layer pixels, `layerPixel` pixels of `input` (1 / the divisor in a
// preview).
RgbaImage keyImage(const Host::World &input, const KeySettings &settings, double layerPixel = 1.0);

} // namespace Orvyn::Testing
