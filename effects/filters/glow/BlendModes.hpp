// The five ways the glow is laid over the input, in "Blend Mode"'s order:
// the GLSL function each mode's blendColor returns (base = the input's
// colour, blend = the glow's, both straight) and the snippet defining it.
//
// | mode | choice     | result on each of red, green and blue          |
// | 0    | "Multiply" | base x blend                                   |
// | 1    | "Add"      | min(base + blend, 1)                           |
// | 2    | "Lighten"  | max(blend, base)                               |
// | 3    | "Screen"   | 1 - (1 - base)(1 - blend)                      |
// | 4    | "Overlay"  | base < 0.5 ? 2 base blend : 1 - 2 (1 - base)(1 - blend) |
#pragma once

#include <span>
#include <string_view>

namespace Orvyn::Glow {

inline constexpr int kBlendModeCount = 5;

struct BlendMode {
    int id;
    std::string_view function; // what blendColor returns
    std::string_view snippet;  // GLSL defining it
};

// Every mode, in order.
std::span<const BlendMode> blendModes();

// A mode that exists: values below the first are the first, values past the
// last the last (a project may hold a choice the list never offered).
int clampBlendMode(int mode);

// The mode's row, `mode` clamped.
const BlendMode &blendMode(int mode);

} // namespace Orvyn::Glow
