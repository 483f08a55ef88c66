// The two looks of "QX Signal Glitch", one fragment program each, on the
// 2-D effect quad.
#pragma once

#include <string>

namespace Orvyn::SignalGlitch {

// Bands of the picture jump sideways and one colour channel is offset, in
// a new random pattern 36 times per second of effect time.
std::string blockGlitchFragmentSource();

// Rows bent by a time-varying sine, colour channels pulled apart and
// multiplied.
std::string badTvFragmentSource();

} // namespace Orvyn::SignalGlitch
