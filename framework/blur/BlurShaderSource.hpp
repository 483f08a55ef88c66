// GLSL of one pass of the separable blur, generated from its kernel.
//
// The kernel's numbers are baked into the text. The vertex shader computes
// the coordinates of the centre and of up to kVertexShaderPairs pairs, which
// the fragment shader then samples without arithmetic of its own; pairs
// beyond those are placed in the fragment shader. A pass blurs along
// `texelOffset` ((0, 1) down the columns, (1, 0) along the rows), one texel
// being texelOffset / viewSize in texture coordinates.
//
// Vertex attributes: `position` (vec2) and `input_uv`; the sampler is
// `videoTexture` and the output `colourOut`.
//
// Numbers are written with the "C" locale's decimal point whatever locale
// the host process runs in (a comma would not compile), with the default
// six significant digits.
#pragma once

#include "framework/blur/GaussianKernel.hpp"

#include <cstddef>
#include <string>

namespace Orvyn {

// Pairs whose coordinates the vertex shader computes (fifteen coordinates
// at most, so the stages pass only a modest array); the pairs beyond these
// are placed in the fragment shader from the centre coordinate.
inline constexpr std::size_t kVertexShaderPairs = 7;

// What the pass writes after summing its samples.
enum class BlurEnding {
    // The weighted sum as sampled, channel order and scale untouched.
    RawSum,
    // The raw sum while `multiplier16bit` <= 0 (a first pass, whose result
    // is blurred again); otherwise the sum times `multiplier16bit`,
    // reordered with swapChannel and premultiplied, as a pass that reads a
    // host image writes its result.
    ConvertWhenMultiplierPositive,
};

// A float in GLSL: default stream formatting in the "C" locale.
std::string glslFloat(float value);
// The same for a number computed in double, rounded only by the text.
std::string glslDouble(double value);

// The length of the `blurCoordinates` array: the centre and both sides of
// each pair the vertex shader computes.
std::size_t blurCoordinateCount(const GaussianKernel &kernel);

std::string blurVertexSource(const GaussianKernel &kernel);

// How a fragment shader samples and what it does with the sum. Between the
// common declarations (`uv`, `videoTexture`, `colourOut`, `texelOffset`,
// `viewSize`, `blurCoordinates`) and main come `declarations`; main sums
// `sampleFunction`(videoTexture, coordinate) times each weight into the
// vec4 `sum` and then runs `ending`, which writes colourOut; `definitions`
// follow main.
struct BlurFragmentStyle {
    std::string declarations;
    std::string sampleFunction = "texture";
    std::string ending = "colourOut = sum;";
    std::string definitions;
};

// The style of the framework's blur with that ending (it declares the
// float uniform `multiplier16bit` either way). With `lastPassOutput` the
// ending's colour goes through layerOrHostPixel (LastPass.hpp): a pass into
// the layer may then write the host's pixels instead.
BlurFragmentStyle blurFragmentStyle(BlurEnding ending, bool lastPassOutput = false);

// The style of a first pass that reads a host image (host channel order,
// straight colour): each sample mixes the image's texels along the pass
// after converting them with `multiplier16bit` and premultiplying them
// (premultipliedLinear), and the raw sum is written.
BlurFragmentStyle hostImageReadStyle();

std::string blurFragmentSource(const GaussianKernel &kernel, const BlurFragmentStyle &style);
std::string blurFragmentSource(const GaussianKernel &kernel, BlurEnding ending);

} // namespace Orvyn
