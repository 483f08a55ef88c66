/*
 * Makes the gradient input, reads stored pixels back as premultiplied colour, and sets parameters
 * from plain degrees and percentages.
 */
#include "PatternGridFixture.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;
using namespace PatternGrid;

std::unique_ptr<World> gradientWorld(int width, int height)
{
    return makeWorld(width, height, [width, height](int x, int y) {
        // White under alpha 0, so colour read without weighting by alpha shows up as a bright
        // fringe.
        if (x == width / 2)
            return Rgba{1, 1, 1, 0};
        return Rgba{(x + 1.0) / width, (y + 1.0) / height, 0.5, y % 3 == 1 ? 0.6 : 1.0};
    });
}

Rgba premultipliedAt(const World &world, int x, int y)
{
    const PixelValue p = world.pixel(x, y);
    const double a = p.alpha / 255.0;
    // Stored colour is straight: red 255 at alpha 51 reads as 0.2.
    return {p.red / 255.0 * a, p.green / 255.0 * a, p.blue / 255.0 * a, a};
}

std::unique_ptr<World> PatternGridTest::renderSize(int width, int height)
{
    World input(width, height, k8Bit);
    return render(input);
}

void PatternGridTest::setDegrees(PF_ParamIndex index, double degrees)
{
    // Angles are 16.16 fixed point: 30 degrees becomes 1966080.
    params().setAngle(index, static_cast<PF_Fixed>(std::lround(degrees * 65536.0)));
}

void PatternGridTest::unaffected()
{
    setPercent(kAffectRangeParam, 0);
    params().setFloatSlider(kAffectFeatherParam, 100);
}

} // namespace Orvyn::Testing
