// The Shape Trail program: one full-frame pass that lays every instance of
// the trail over the background, last instance first.
#pragma once

#include <optional>
#include <string>

namespace Orvyn::ShapeTrail {

// The fragment text around a shape: uniforms, the layer sampling, the
// coverage and edge of a distance, the instance and the compositing. It
// declares shapeFunc and expects the shape's text to follow it.
extern const char *const kTrailFragmentGlsl;

// The whole fragment source for a 1-based shape value: the fixed text and
// the shape's. Nothing for a value without a shape.
std::optional<std::string> trailFragmentSource(int shapeType);

} // namespace Orvyn::ShapeTrail
