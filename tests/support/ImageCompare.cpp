#include "ImageCompare.hpp"

namespace Orvyn::Testing {

::testing::AssertionResult sameImage(const Host::World &a, const Host::World &b, double tolerance)
{
    const Host::WorldDifference d = Host::compareWorlds(a, b, tolerance);
    if (d.within(tolerance))
        return ::testing::AssertionSuccess();
    if (!d.sameSize)
        return ::testing::AssertionFailure() << "images of different sizes";
    return ::testing::AssertionFailure() << "images differ by " << d.maxDifference << ", first at (" << d.firstX
                                         << ", " << d.firstY << ")";
}

} // namespace Orvyn::Testing
