// The slicing program.
#pragma once

#include <string>

namespace Orvyn::Slicer {

std::string slicerFragmentSource();

} // namespace Orvyn::Slicer
