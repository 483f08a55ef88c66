// The fill's fragment program, generated from the fill type and the blend
// mode: one full-layer pass that blends the fill colour onto the layer.
#pragma once

#include <string>

namespace Orvyn::Fill {

// 0-based, as the renderer keeps the pop-ups.
enum class FillType { Solid = 0, Linear = 1, Radial = 2, Sweep = 3 };
enum class BlendMode { Normal = 0, Multiply = 1, Add = 2, Screen = 3, Overlay = 4, Replace = 5 };

// Uniforms: `videoTexture` (the layer, host channel order), `multiplier16bit`,
// `ucolors` (vec4[11], straight colour with the stop's opacity as alpha) and
// `numColors`; for the gradients `ucolorStops` (float[11], ascending) and
// the geometry in pixels from the layer's top-left corner: `complexPoint`
// (start, centre), `extent` (end, focal point) and `radius`.
std::string fillFragmentSource(FillType type, BlendMode mode);

} // namespace Orvyn::Fill
