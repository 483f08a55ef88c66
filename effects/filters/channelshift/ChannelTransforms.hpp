// Where each colour channel of "QX Channel Shift" is read from: the
// channel order's directions and the per-channel transforms, on the CPU
// once per render.
#pragma once

#include "framework/math/Affine2D.hpp"
#include "framework/math/Vector3d.hpp"

#include <array>

namespace Orvyn::ChannelShift {

// -1, 0 or +1 for red, green and blue: the first channel the order names
// moves one way, the second stays, the third moves the other way. Orders
// outside the six choices move all three by +1.
std::array<int, 3> channelDirections(int channelOrder);

struct ChannelShiftGeometry {
    int channelOrder = 0;       // 0 "RGB" .. 5 "BGR"
    float shiftDistance = 0.0f; // render pixels
    float shiftAngle = 0.0f;    // degrees
    Vector3d channelScale{1.0, 1.0, 1.0};
};

// For red, green and blue, the transform from an output pixel position p
// to the input position the channel is read at: i_k (p - c) + c + o_k, with
// c the centre of a width x height layer, o_k the channel's offset turned by
// the angle, and i_k the inverse of its scale (0 for a scale of 0).
std::array<Affine2D, 3> channelTransforms(const ChannelShiftGeometry &geometry, int width, int height);

} // namespace Orvyn::ChannelShift
