// The one program of "QX Transition Pack": both layers sampled through
// their transforms, tiling, lens distortion and chromatic aberration,
// colour-treated and cross-faded.
#pragma once

#include <string>

namespace Orvyn::TransitionPack {

std::string transitionPackFragmentSource();

} // namespace Orvyn::TransitionPack
