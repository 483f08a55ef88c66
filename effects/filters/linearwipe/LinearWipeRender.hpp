// "QX Linear Wipe": the layer wiped away along a straight line at any angle
// as "Progress" runs from 0 to 100 %, behind a soft alpha ramp or a band of
// shrinking lines, blocks or circles.
#pragma once

#include "framework/gl/QuadObjects.hpp"
#include "framework/plugin/RenderFrame.hpp"

namespace Orvyn::LinearWipe {

// Parameter indices (each id equals its index).
inline constexpr PF_ParamIndex kProgress = 1, kAngle = 2, kFeather = 3, kFeatherType = 4, kShapeSize = 5;

enum class FeatherType { Alpha = 0, Lines = 1, Blocks = 2, Circles = 3 };

class LinearWipeRender {
public:
    void render(const RenderFrame &frame);

    void readParams(PF_InData &in_data);
    void draw(gl::GLuint inputTexture, const Vector2d &viewSize);

private:
    // The program holds the transition of one feather type; a new type
    // drops it and the next draw builds the other.
    QuadObjects quad_;

    // Every field starts at its parameter's default: a parameter the host
    // does not hand out leaves a sensible value.
    double completion_ = 0.0;
    double angle_ = 0.0;         // degrees
    double feather_ = 200.0;     // pixels of this render
    double featherSize_ = 10.0;  // "Shape Size", pixels of this render
    FeatherType featherType_ = FeatherType::Alpha;
};

} // namespace Orvyn::LinearWipe
