/*
 * Renders an input through the effect session into a fresh 8-bit output of the same size, and
 * reports an error code or a damaged output as a test failure.
 */
#include "BevelFixture.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

std::unique_ptr<World> BevelTest::render(World &input)
{
    auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
    EXPECT_COMMAND(session_.render(input, *output), PF_Err_NONE);
    EXPECT_TRUE(output->integrityProblems().empty());
    return output;
}

void BevelTest::setPoint(const std::string &name, double x, double y)
{
    // Points are 16.16 fixed point: 1.5 becomes 1.5 x 65536 = 98304.
    params().setPoint(index(name), static_cast<PF_Fixed>(std::lround(x * 65536.0)),
                      static_cast<PF_Fixed>(std::lround(y * 65536.0)));
}

void BevelTest::lightsOff()
{
    setFloat("L1 Intensity", 0.0);
    setFloat("L2 Intensity", 0.0);
}

} // namespace Orvyn::Testing
