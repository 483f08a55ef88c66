// Where "QX Transition Pack" places its two layers: the offset, scale and
// rotation of the parameters, each eased in and out by its mode, plus the
// wiggle, as a placement per layer. The shader is given its inverse, which
// maps an output pixel to the layer pixel shown there.
#pragma once

#include "framework/math/Affine2D.hpp"
#include "framework/math/Vector2d.hpp"

#include <optional>

namespace Orvyn::TransitionPack {

enum class EaseMode { PingPong = 0, StaticEnd = 1 };

struct TransformParams {
    double progress = 0;               // 0..1
    Vector2d center;                   // pivot, render pixels
    double offsetX = 0, offsetY = 0;   // fractions of the view
    EaseMode offsetMode = EaseMode::PingPong;
    double scaleX = 0, scaleY = 0;     // the scale is 1 + value
    EaseMode scaleMode = EaseMode::PingPong;
    double rotation = 0;               // degrees
    EaseMode rotationMode = EaseMode::PingPong;
    double wigglePosition = 0;         // render pixels
    double wiggleRotation = 0;         // degrees
    double wiggleScale = 0;            // fraction
    double wiggleFrequency = 0;        // steps a second
    bool uniformWiggle = false;
};

// How far a transition of this mode has gone at `progress`: Ping Pong
// rises to 1 at the middle and falls back to 0, Static End rises to 1.
double easeFactor(EaseMode mode, double progress);

enum class Layer { Start, End };

// The placement of `layer` at `time` seconds in a view of `viewSize`
// pixels (not inverted).
Affine2D layerPlacement(const TransformParams &params, Layer layer, double time, const Vector2d &viewSize);

// What the shader is given: the placement's inverse, or nothing where the
// placement cannot be inverted. A layer scaled to zero on an axis covers
// no area, so it is not drawn at all.
std::optional<Affine2D> layerTransform(const TransformParams &params, Layer layer, double time,
                                       const Vector2d &viewSize);

} // namespace Orvyn::TransitionPack
