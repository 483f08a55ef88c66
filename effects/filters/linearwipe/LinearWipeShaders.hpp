// The wipe's fragment program: a head shared by every feather type and the
// `transition` of one of them.
#pragma once

#include "effects/filters/linearwipe/LinearWipeRender.hpp"

#include <string>

namespace Orvyn::LinearWipe {

std::string linearWipeFragmentSource(FeatherType type);

} // namespace Orvyn::LinearWipe
