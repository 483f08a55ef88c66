// The degree-to-radian factor shared by every rotation the effects compute.
#pragma once

namespace Orvyn {

// pi / 180 cut after fifteen decimals. Every rotation in the suite uses this
// truncated value rather than the exact one, so that transforms, and the
// pixels drawn through them, stay identical to what saved projects render.
inline constexpr double degreesToRadians = 0.017453292519943;

} // namespace Orvyn
