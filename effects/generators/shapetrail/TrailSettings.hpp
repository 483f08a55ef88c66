// QX Shape Trail's parameters as its pass uses them, in render pixels.
#pragma once

#include "framework/math/Color4.hpp"
#include "framework/math/Vector2d.hpp"

namespace Orvyn::ShapeTrail {

// The parameters, read at the frame's time.
struct TrailSettings {
    int shapeType = 0; // 1-based, as the menu counts
    float shapeSize1 = 0.0f;
    float shapeSize2 = 0.0f;
    Vector2d center;
    float shapeRotation = 0.0f; // degrees
    bool drawShadow = false;    // "Edge Type" is "Shadow", else "Stroke"
    float shadowSize = 0.0f;
    Color4 shadowColor;
    float shadowOpacity = 0.0f; // 0..1
    float strokeSize = 0.0f;
    Color4 strokeColor;
    float strokeOpacity = 0.0f; // 0..1
    bool fillOutside = false;
    bool transparentBackground = false;
    int instances = 0; // 0 to 20
    float shapeSize1Offset = 0.0f;
    float shapeSize2Offset = 0.0f;
    float positionXOffset = 0.0f;
    float positionYOffset = 0.0f;
    float scaleXOffset = 0.0f; // fractions: 10 % is 0.1
    float scaleYOffset = 0.0f;
    float rotationOffset = 0.0f; // degrees
    float opacityOffset = 0.0f;  // fraction
};

} // namespace Orvyn::ShapeTrail
