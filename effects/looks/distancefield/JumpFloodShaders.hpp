// GLSL of the jump-flood passes. All three programs draw the framework's
// full-frame quad with its vertex shader (kFullFrameQuadVertexShader); the
// texture they read is the sampler `t0`. The seed and step passes write
// the seed coordinate alone, `seedOut` (two floats); the finishing pass
// writes the field, `colourOut`.
//
// Map pixel (i, j) has its centre at gl_FragCoord (i + 0.5, j + 0.5); a
// seed stores that centre in x and y, and (0, 0) marks a pixel without
// one. The jump and finishing passes look at a texel by its index: a
// linear read at a texel centre is not exact on every driver (llvmpipe
// mixes in about 1e-5 of the neighbours of a 32-bit float texel), and next
// to the 999999 marker of a pixel that has met no seed that would move a
// stored coordinate by many pixels. Indices beyond the map are clamped to
// its edge, as clamp-to-edge sampling would give.
#pragma once

#include <string>

namespace Orvyn {

// Which field a run makes (see JumpFloodDistanceField.hpp).
enum class DistanceFieldForm {
    Height, // QX 3D Bevel: distance inside the shape times alpha
    Neon,   // QX Neon: gamma-encoded distance, inside or outside the shape
};

// How the Height form's seed pass reads the layer.
enum class SeedRead {
    // A pixel whose alpha is below 0.01 is a seed: the full render, and a
    // preview whose map pixels are as wide as the full render's.
    AtPixels,
    // A preview's pixels hold the means of blocks wider than the full
    // render's map pixels: the end of a ramp at the layer's border is
    // seeded too (jumpFloodBorderRampSeedSource). Read on a map of the
    // input's own size.
    BorderRampEnds,
};

// GLSL: `vec4 bilinearFetch(sampler2D image, vec2 p)`, the image at
// texture coordinates p with clamped edges, filtered bilinearly with
// weights held to 1/256 as graphics hardware filters. A read at a texel's
// centre gives that texel alone; through plain linear filtering a software
// rasteriser mixes in about 1e-5 of a neighbour there, enough to give a
// transparent pixel beside the shape a height. The passes that read the
// input at its own resolution, and the consumers of the field, read
// through it.
extern const char *const kBilinearFetchGlsl;

// Seed pass: reads the input layer (host channel order) at `uv` through
// bilinearFetch.
//   Height: a pixel whose alpha is below 0.01 is a seed.
//   Neon:   with `inner` >= 0.5 the pixels of alpha below 0.9 are seeds
//           (the distance is measured inside the shape), otherwise those
//           of alpha 0.9 and above.
std::string jumpFloodSeedSource(DistanceFieldForm form);

// The Height form's seed pass for a preview whose pixels are wider than the
// full render's map pixels, on a map of the input's own size: a pixel whose
// alpha is below 0.01 is a seed, and so is a pixel on the map's border
// where the alpha, continued linearly past the border from the pixel
// inside it, falls below 0.01 within the pixel (or, past the last column
// and row, within half a pixel beyond it), seeded at the point where it
// does. A transparent line at the end of a ramp down to the layer's
// border, which the host's block means hide or leave out, seeds the
// preview as it seeds the full render.
std::string jumpFloodBorderRampSeedSource();

// One jump-flood step of width exp2(`maxLevel` - `level`) over a map of
// `viewSize` texels: each pixel keeps the nearest of the seeds its nine
// neighbours at that step know. The same for both forms.
std::string jumpFloodStepSource();

// Finishing pass over a map of `mapSize` texels, `distLimit` map pixels
// mapping to 1.0.
//   Height: the distance to the seed times the alpha of the input layer,
//           the sampler `layer`, read again as the seed pass read it; in
//           r, g and b, alpha 1.
//   Neon:   e = pow(distance, 1 / 2.2): (e, e, e, 1) when the bool
//           `blurFollows` is set, otherwise (e^2, e^2, e, e), the form the
//           blur's converting ending gives a blurred field.
std::string jumpFloodFinishSource(DistanceFieldForm form);

} // namespace Orvyn
