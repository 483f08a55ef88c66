// The stroke pass of QX Neon: one full-frame program that lays up to 100
// coloured bands, each with a soft edge and a glow, over the distance map
// and shows them alone or over the input layer.
#pragma once

#include <string>

namespace Orvyn::Neon {

// The stroke program's fragment source. It draws the framework's full-frame
// quad with its vertex shader (kFullFrameQuadVertexShader).
//
// Samplers: `t0` the distance map (its red channel, at the fragment's place
// in the view), `t1` the input layer (host channel order). It writes
// straight, not premultiplied, colour, and applies no 16-bit factor.
std::string strokeFragmentSource();

} // namespace Orvyn::Neon
