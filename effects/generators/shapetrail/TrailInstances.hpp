// Where each instance of QX Shape Trail lies and where it can show at all,
// worked out once a frame for the pass.
#pragma once

#include "effects/generators/shapetrail/ShapeTrailParams.hpp"
#include "effects/generators/shapetrail/TrailSettings.hpp"
#include "framework/math/Affine2D.hpp"

#include <array>

namespace Orvyn::ShapeTrail {

struct TrailInstances {
    // The instances the pass draws: the trail's, less the tail that the
    // opacity step fades out entirely (those would add exactly nothing).
    int count = 0;
    // Per instance, the map from an output pixel to the instance's frame.
    std::array<Affine2D, kMaxInstances> transforms{};
    // Per instance, the distance from "Shape Center" in the instance's frame
    // beyond which it adds exactly nothing to a pixel, neither its layer nor
    // its edge; infinite where the layer shows outside the shape. Room for
    // the pass's float rounding is included.
    std::array<float, kMaxInstances> reach{};
};

// The instances of a frame with these settings.
void layOutTrail(const TrailSettings &settings, TrailInstances &instances);

} // namespace Orvyn::ShapeTrail
