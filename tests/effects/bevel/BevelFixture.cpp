#include "BevelFixture.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

void fillRectangle(World &world, int x0, int y0, int x1, int y1, const PixelValue &rgb)
{
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            world.setPixel(x, y, PixelValue{inside ? 255.0f : 0.0f, rgb.red, rgb.green, rgb.blue});
        }
    }
}

void fillDisc(World &world, double cx, double cy, double radius)
{
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const double coverage = std::clamp(radius - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0);
            world.setPixel(x, y, PixelValue{static_cast<float>(std::round(coverage * 255.0)), 30, 90, 220});
        }
    }
}

std::unique_ptr<World> BevelTest::render(World &input)
{
    auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
    EXPECT_COMMAND(session_.render(input, *output), PF_Err_NONE);
    EXPECT_TRUE(output->integrityProblems().empty());
    return output;
}

void BevelTest::setPoint(const std::string &name, double x, double y)
{
    params().setPoint(index(name), static_cast<PF_Fixed>(std::lround(x * 65536.0)),
                      static_cast<PF_Fixed>(std::lround(y * 65536.0)));
}

void BevelTest::lightsOff()
{
    setFloat("L1 Intensity", 0.0);
    setFloat("L2 Intensity", 0.0);
}

} // namespace Orvyn::Testing
