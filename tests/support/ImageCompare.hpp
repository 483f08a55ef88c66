// Comparing two host images in test assertions.
#pragma once

#include "host/Host.hpp"

#include <gtest/gtest.h>

namespace Orvyn::Testing {

// The two images have the same size and hold the same pixels, every
// channel within `tolerance` (in the images' own channel units); otherwise
// the largest difference and the first pixel where it is exceeded.
::testing::AssertionResult sameImage(const Host::World &a, const Host::World &b, double tolerance = 0.0);

} // namespace Orvyn::Testing
