// A CPU model of "QX Channel Shift", written from the effect's description
// rather than from its shader: channel k of output pixel p is the input
// read at i_k (p - c) + c + o_k, with c the layer's centre, o_k the
// channel's offset turned by the angle and i_k the inverse of its scale,
// filtered bilinearly on premultiplied colour with the layer wrapped
// around, then pushed towards white or black; alpha is the input's own.
#pragma once

#include "OutputModel.hpp"
#include "host/Host.hpp"

#include <array>

namespace Orvyn::Testing {

struct ChannelShiftSettings {
    int order = 0;              // 0 "RGB" .. 5 "BGR"
    double distance = 0;        // render pixels
    double angleDegrees = 0;
    std::array<double, 3> scale{1, 1, 1};     // fractions
    std::array<double, 3> lightness{0, 0, 0}; // -1 .. 1
};

// The offsets each channel is read at, in pixels, before rotation: -1, 0 or
// +1 times the distance, per the order's name.
std::array<int, 3> orderDirections(int order);

// The straight colour the pass computes at pixel (x, y) of `input`.
StraightColour channelShiftModel(const Host::World &input, const ChannelShiftSettings &s, int x, int y);

} // namespace Orvyn::Testing
