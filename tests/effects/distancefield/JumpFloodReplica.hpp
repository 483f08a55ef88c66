// The jump-flood distance field as a CPU computes it, pass for pass, in the
// arithmetic the passes use: the seed pass's bilinear read of the input's
// alpha (weights in steps of 1/256, in double), then the jump and finishing passes on float
// coordinates. A GPU run must give the same field within rounding.
//
// And the exact answer the field approximates: the distance from each
// pixel centre to the nearest seed centre, by brute force.
#pragma once

#include "BlurReference.hpp"
#include "effects/looks/distancefield/JumpFloodShaders.hpp"

namespace Orvyn::testing {

struct ReplicaRun {
    DistanceFieldForm form = DistanceFieldForm::Height;
    double downscale = 1.0; // a preview may reduce by a fraction
    int levelCount = 1;
    bool inner = true; // Neon: measure inside the shape
    double distLimit = 1.0; // view pixels
};

// What the seed pass decides for each map pixel: the alpha it read, and
// how far that alpha lay from the threshold it was held against (a fixture
// whose alphas come within rounding of it cannot be replicated exactly).
struct SeedMap {
    FloatImage texels{0, 0};  // as the seed pass writes them
    double closestToThreshold = 1.0;
};

// `input` holds the layer in host order: alpha in channel 0.
SeedMap replicaSeeds(const FloatImage &input, const ReplicaRun &run);

// The whole field as the finishing pass writes it: by default as a run
// that does not blur leaves it; with `blurFollows` as the blur receives it
// (the Neon form's (e, e, e, 1) rather than (e^2, e^2, e, e)).
FloatImage replicaField(const FloatImage &input, const ReplicaRun &run, bool blurFollows = false);

// The jump-flood coordinates after the last jump pass.
FloatImage replicaJumps(const FloatImage &seeds, int levelCount, DistanceFieldForm form);

// For each pixel of `seeds` the exact distance from its centre to the
// nearest seed's, in map pixels; infinite when there is none.
std::vector<double> exactSeedDistances(const FloatImage &seeds);

// The marker a pixel keeps when it meets no seed.
inline constexpr float kNoSeedMarker = 999999.0f;

} // namespace Orvyn::testing
