#include "effects/generators/shapetrail/TrailInstances.hpp"

#include "effects/generators/shapes/ShapeReach.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvyn::ShapeTrail {
namespace {

// Instance i's map from an output pixel to its own frame: the inverse of
// x -> R(i rotation step) diag(1 - i scale steps) (x - center) + center - i
// position steps. A placement too flat to invert (a scale of about 0)
// leaves the instance where instance 0 is.
Affine2D instanceTransform(const TrailSettings &s, int instance)
{
    const double i = instance;
    const Vector2d scale(1.0 - s.scaleXOffset * i, 1.0 - s.scaleYOffset * i);
    const Vector2d translation(s.center.x - s.positionXOffset * i, s.center.y - s.positionYOffset * i);
    const double degrees = static_cast<float>(instance) * s.rotationOffset;
    Affine2D placement;
    Affine2D::fromRotationScaleTranslation(placement, s.center, translation, scale, degrees);
    return placement.inverted();
}

// The pass fades instance i by clamp(1 - i step, 0, 1) in floats. Where the
// exact value lies this far below 0, the float one cannot reach 0 or above,
// so the instance is multiplied by exactly 0; so is every later one.
constexpr double kSurelyFaded = -1e-6;

int visibleCount(const TrailSettings &s)
{
    for (int i = 1; i < s.instances; ++i) {
        if (1.0 - static_cast<double>(s.opacityOffset) * i <= kSurelyFaded)
            return i;
    }
    return s.instances;
}

// Where the layer shows inside the shape, an instance adds nothing where
// the distance to its shape is the edge's width or more: the layer covers
// only the inside, and the edge lies outside, within that width of the
// outline (a stroke's soft rim included). The pass finds the distance in
// floats, after two maps and through the shape's own arithmetic, so the
// bound is widened by far more than their rounding: a thousandth, a pixel,
// and a part of the size of the coordinates, with which the rounding of a
// difference of two large ones grows.
float reachOf(const TrailSettings &s, int instance)
{
    if (s.fillOutside)
        return std::numeric_limits<float>::infinity();
    const double edgeWidth = s.drawShadow ? s.shadowSize : s.strokeSize;
    const double distance = std::max(edgeWidth, 0.0);
    const double size1 = s.shapeSize1 + static_cast<double>(s.shapeSize1Offset) * instance;
    const double size2 = s.shapeSize2 + static_cast<double>(s.shapeSize2Offset) * instance;
    const double radius = Shapes::reachRadius(s.shapeType, size1, size2, distance);
    const double coordinates = std::abs(s.center.x) + std::abs(s.center.y);
    return static_cast<float>(radius * 1.001 + 1.0 + 1e-4 * coordinates);
}

} // namespace

void layOutTrail(const TrailSettings &settings, TrailInstances &instances)
{
    instances.count = visibleCount(settings);
    for (int i = 0; i < instances.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        instances.transforms[at] = instanceTransform(settings, i);
        instances.reach[at] = reachOf(settings, i);
    }
}

} // namespace Orvyn::ShapeTrail
