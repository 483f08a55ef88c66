// How the colour an effect's pass computes reaches the host.
//
// A pass writes straight colour premultiplied into layers as deep as the
// world (8 or 16 bits normalised, or float); the output quad
// un-premultiplies it, moves alpha first and scales it back to the host's
// range. These functions give
// the host pixel for a pass's straight colour, and compare whole images with
// such a model within one output step.
#pragma once

#include "host/Host.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace Orvyn::Testing {

// Straight colour and alpha as a pass computes them, 0..1 (colour may leave
// that range; a normalised layer clamps it, a float one keeps it).
struct StraightColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
};

// The channel scale of a format: 255, 32768 or 1.
double hostScale(PF_PixelFormat format);

// A host pixel as straight colour in 0..1 (16-bit channels / 32768).
StraightColour straightFromHost(const Host::PixelValue &pixel, PF_PixelFormat format);

// The host pixel a render gives for a pass's straight colour.
Host::PixelValue hostFromStraight(const StraightColour &colour, PF_PixelFormat format);

// A pixel as "(a A, r R, g G, b B)" for failure messages.
std::string describePixel(const Host::PixelValue &pixel);

// One step of the output in the format's channel scale (for float, the
// rounding allowed).
double outputStep(PF_PixelFormat format);

// The largest channel difference; infinite when either holds NaN.
double largestDifference(const Host::PixelValue &p, const Host::PixelValue &q);

// What an effect does to one input pixel (at x, y), as straight colour.
using PixelModel = std::function<StraightColour(const StraightColour &in, int x, int y)>;

// Every output pixel within the input's size as the model gives it, within
// `steps` output steps; pixels outside the input equal to `outside` when
// given.
::testing::AssertionResult matchesModel(const Host::World &input, const Host::World &output,
                                        const PixelModel &model, double steps = 1.0,
                                        const std::optional<Host::PixelValue> &outside = std::nullopt);

} // namespace Orvyn::Testing
