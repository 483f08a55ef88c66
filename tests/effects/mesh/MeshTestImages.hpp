// The pictures the mesh effects' tests paint with: solid colours, and four
// opaque quadrants that show where a picture's corners end up.
#pragma once

#include "host/World.hpp"

#include <memory>

namespace Orvyn::Testing {

inline constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

inline constexpr Host::PixelValue kRed{255, 255, 0, 0};
inline constexpr Host::PixelValue kGreen{255, 0, 255, 0};
inline constexpr Host::PixelValue kBlue{255, 0, 0, 255};
inline constexpr Host::PixelValue kYellow{255, 255, 255, 0};
inline constexpr Host::PixelValue kCyan{255, 0, 255, 255};
inline constexpr Host::PixelValue kMagenta{255, 255, 0, 255};

// An 8-bit image of one colour.
std::unique_ptr<Host::World> solidImage(int width, int height, const Host::PixelValue &colour);

// An 8-bit image in four quadrants, from the top left in reading order.
std::unique_ptr<Host::World> quadrantImage(int width, int height, const Host::PixelValue &topLeft,
                                           const Host::PixelValue &topRight, const Host::PixelValue &bottomLeft,
                                           const Host::PixelValue &bottomRight);

} // namespace Orvyn::Testing
