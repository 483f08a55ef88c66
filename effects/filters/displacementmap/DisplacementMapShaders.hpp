// The displacement program: a main shared by both map types and the
// generateMap of one of them.
#pragma once

#include "effects/filters/displacementmap/DisplacementMapRender.hpp"

#include <string>

namespace Orvyn::DisplacementMap {

std::string displacementFragmentSource(MapType type);

} // namespace Orvyn::DisplacementMap
