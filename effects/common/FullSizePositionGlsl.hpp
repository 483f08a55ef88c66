// GLSL for passes that must pick alike in a preview and in the full render.
// A preview is the full render made smaller: a pixel's random pick, the row,
// band or cell it falls in, is keyed on where the pixel lies in the
// full-size picture, never on its place in the smaller one.
//
// Paste after the #version line; it declares
//
//   uniform float previewDivisor   the preview's divisor (downsampleDivisor
//                                  of the in-data), 1 at full size
//   float fullSizeSnap()           see below
//   vec2 fullSizePosition(vec2 p)  render position p (pixels from the
//                                  frame's first row and column, as
//                                  gl_FragCoord or uv x size give them) in
//                                  full-size pixels
//
// A render pixel's centre times the divisor lies on a border between
// full-size pixels when the divisor is even, where rounding could take
// either neighbour. fullSizeSnap() is how far the position then moves on,
// to the centre of one full-size pixel of the block the render pixel
// stands for (the one at index i d + floor(d / 2), the middle one for an
// odd divisor): half a pixel for an even divisor, nothing for an odd one.
// At full size it adds exactly 0, so the full render computes what it
// always did.
#pragma once

namespace Orvyn {

inline constexpr const char *kFullSizePositionGlsl = R"(
uniform float previewDivisor;

float fullSizeSnap()
{
    return floor(previewDivisor / 2.0) + 0.5 - previewDivisor / 2.0;
}

vec2 fullSizePosition(vec2 p)
{
    return p * previewDivisor + fullSizeSnap();
}
)";

} // namespace Orvyn
