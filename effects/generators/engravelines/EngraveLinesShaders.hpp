// The one program of "QX Engrave Lines": six layers of wavy lines at fixed
// angles, thicknesses and tints, each drawn where the posterized
// brightness is dark enough.
#pragma once

#include <string>

namespace Orvyn::Brickwork {

std::string engraveLinesFragmentSource();

} // namespace Orvyn::Brickwork
