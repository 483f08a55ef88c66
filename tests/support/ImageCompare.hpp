// Comparing two host images in test assertions.
#pragma once

#include "host/Host.hpp"

#include <gtest/gtest.h>

namespace Orvyn::Testing {

// The two images have the same size and hold the same pixels, every
// channel within `tolerance` (in the images' own channel units); otherwise
// the largest difference and the first pixel where it is exceeded.
::testing::AssertionResult sameImage(const Host::World &a, const Host::World &b, double tolerance = 0.0);

// How far a preview at 1/`divisor` lies from the full render made smaller:
// the mean, over every channel of every preview pixel, of the difference
// in premultiplied colour (in 8-bit steps) between the preview and the
// full render's block of divisor x divisor pixels averaged (fewer where
// the block passes the full render's edge).
double previewDifference(const Host::World &full, const Host::World &preview, int divisor);

} // namespace Orvyn::Testing
