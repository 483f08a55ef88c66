// The one program of "QX Half Tone": a square grid of dots, turned about a
// centre, each dot's radius following a property of the input sampled at
// its cell's centre.
#pragma once

#include <string>

namespace Orvyn::HalfTone {

std::string halfToneFragmentSource();

} // namespace Orvyn::HalfTone
