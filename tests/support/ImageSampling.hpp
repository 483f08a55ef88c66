// Reading CPU images as GL's samplers do, for effect models: a host world
// as straight colour, linear reads with clamped edges, and an image as a
// PixelModel.
#pragma once

#include "OutputModel.hpp"
#include "RgbaImage.hpp"
#include "host/Host.hpp"

namespace Orvyn::Testing {

// The world's pixels as straight colour in 0..1 (16-bit channels / 32768).
RgbaImage straightImage(const Host::World &world);

// p + (q - p) t, channel by channel.
Rgba mix(const Rgba &p, const Rgba &q, double t);

// A linear read at texel coordinates (u, v), texel centres on whole
// numbers, edges clamped: GL_LINEAR with GL_CLAMP_TO_EDGE at normalised
// ((u + 0.5) / width, (v + 0.5) / height).
Rgba bilinear(const RgbaImage &image, double u, double v);

// A PixelModel that gives each pixel of `straight` (which must outlive it).
PixelModel pixelsOf(const RgbaImage &straight);

} // namespace Orvyn::Testing
