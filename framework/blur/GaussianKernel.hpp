// The Gaussian kernel of the separable blur, reduced to the samples a shader
// takes.
//
// The kernel's reach follows from sigma by a fixed rule (blurRadius); its
// weights are normalised over the whole reach so that a flat image stays
// flat. Neighbouring taps are merged in pairs: one linearly filtered sample
// at the weighted position between texels 2j+1 and 2j+2 reads both at once,
// so R + 1 taps each way cost 2 (R / 2) + 1 samples.
//
// The weights and the merging are kept apart from the shader text so that
// a blur with weights of its own (summed another way) can merge and
// generate in the same way.
#pragma once

#include <span>
#include <vector>

namespace Orvyn {

// The largest sigma the blur takes; larger values are treated as this.
// Every user stays at or below it. The radius rule stops growing a little
// above it and has no value at all beyond about 102, where the cut-off
// weight exceeds the Gaussian's peak.
inline constexpr double kMaxBlurSigma = 60.0;

struct BlurRadius {
    // Sigma rounded half away from zero, within 0..kMaxBlurSigma (times the
    // scale, from scaledBlurRadius): the sigma of the weights.
    double roundedSigma = 0.0;
    // Texels sampled on each side of the centre: the distance at which the
    // normalised Gaussian falls to 1/256 of the whole, rounded up to even so
    // that the taps pair off. 0 when the rounded sigma is below 1. (Times
    // the scale and rounded up to a whole texel, from scaledBlurRadius; an
    // odd reach pairs its last tap with nothing.)
    int radius = 0;
};

// The rule, computed in single precision from the rounded sigma. Sigma 1
// gives 4, 2 gives 6, 3 gives 8, 10 gives 22, 60 gives 62.
BlurRadius blurRadius(double sigma);

// The blur of `sigma` by the rule above, drawn on texels 1 / `scale` times
// as wide (0 < scale <= 1): a preview's map, coarser than the full
// render's, blurs as many layer pixels with the rounded sigma times the
// scale and the reach times the scale, rounded up to a whole texel. The
// rule's reach does not grow in step with sigma (sigma 1 reaches 4, 3
// reaches 8), so the scaled sigma's own reach would not do: sigma 3 at a
// third is sigma 1 reaching 2.67 texels (3), not 4. A scale of 1, or one
// outside 0..1, gives blurRadius(sigma).
BlurRadius scaledBlurRadius(double sigma, double scale);

// The taps w(0) .. w(radius) of a Gaussian of `roundedSigma` before they
// are normalised: exp(-i^2 / (2 s^2)) / sqrt(2 pi s^2), evaluated in double
// and stored as floats. Empty when the radius or the sigma is not positive.
std::vector<float> gaussianTaps(double roundedSigma, int radius);

// The weights w(0) .. w(radius) of a Gaussian of `roundedSigma`: the taps
// divided by w(0) + 2 (w(1) + ... + w(radius)), summed in double. With
// radius 0 the single weight is 1.
std::vector<float> gaussianWeights(double roundedSigma, int radius);

// Two neighbouring taps read as one linearly filtered sample, taken at
// +offset and at -offset texels from the centre.
struct KernelPair {
    float weight = 0.0f; // w(2j+1) + w(2j+2)
    float offset = 0.0f; // between 2j+1 and 2j+2, nearer the heavier tap
};

struct GaussianKernel {
    float centre = 1.0f;           // weight of the sample at the centre
    std::vector<KernelPair> pairs; // nearest first
};

// Merges w(0) .. w(R) into the centre and ceil(R / 2) pairs, in single
// precision; with R odd the last pair is w(R) alone.
GaussianKernel mergeTapPairs(std::span<const float> weights);

// The kernel of the blur at `sigma`: its radius, weights and pairs.
GaussianKernel gaussianKernel(const BlurRadius &radius);

} // namespace Orvyn
