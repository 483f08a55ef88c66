// The digit table of the wiggle's noise.
#pragma once

#include <string_view>

namespace Orvyn::TransitionPack {

// The first 10,021 decimal digits of pi as characters, "31415926...".
std::string_view piDigits();

} // namespace Orvyn::TransitionPack
