/*
 * Makes the input images, sets the parameters and runs the renders for the tile mosaic tests. A
 * test typically fills a world, calls plainTiles for a known baseline, changes the parameters it
 * is about, then renders. Parameters live in the fixture's one session, so they carry over between
 * renders.
 */
#include "MosaicFixture.hpp"

#include <cmath>
#include <random>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

void fillRandom(World &world, unsigned seed, int minAlpha)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> alpha(minAlpha, 255);
    // Braces evaluate left to right, so each pixel draws alpha, red, green, blue; another order
    // would change the image a seed gives.
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.setPixel(x, y, PixelValue{float(alpha(random)), float(channel(random)), float(channel(random)),
                                            float(channel(random))});
}

double gradientRed(double x)
{
    // Pixel 63, sampled at its centre 63.5, gives 4 * 63 + 2 = 254; pixel 64 would give 258, past
    // 8 bits.
    return 4 * (x - 0.5) + 2;
}

double gradientGreen(double y)
{
    return 4 * (y - 0.5) + 2;
}

void fillGradient(World &world)
{
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.setPixel(x, y, PixelValue{255, float(gradientRed(x + 0.5)), float(gradientGreen(y + 0.5)), 128});
}

std::unique_ptr<World> deepCopy(const World &world)
{
    auto deep = std::make_unique<World>(world.width(), world.height(), k16Bit);
    const auto scale = [](float v) { return float(std::round(v * 32768.0 / 255.0)); };
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const PixelValue p = world.pixel(x, y);
            deep->setPixel(x, y, PixelValue{scale(p.alpha), scale(p.red), scale(p.green), scale(p.blue)});
        }
    }
    return deep;
}

::testing::AssertionResult sameImage(const World &a, const World &b, double tolerance)
{
    const Host::WorldDifference d = Host::compareWorlds(a, b, tolerance);
    if (d.within(tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "images differ by " << d.maxDifference << ", first at (" << d.firstX
                                         << ", " << d.firstY << ")";
}

void MosaicTest::plainTiles(int size, double ratio)
{
    // Direction, the seeds, Size Level and the transition type are not reset here; a test that
    // depends on them sets them itself.
    params().setPopup(kShapeTypeParam, 1);
    params().setSlider(kSizeParam, size);
    params().setFloatSlider(kRatioParam, ratio);
    setPercent(kSizeRandomParam, 0);
    setPercent(kDissolveParam, 0);
    setPercent(kTransitionProgressParam, 0);
    params().setSlider(kFeatherParam, 0);
    params().setCheckbox(kUseAlphaParam, false);
}

void MosaicTest::setPercent(PF_ParamIndex index, double percent)
{
    // 16.16 fixed point: 37 percent becomes 37 * 65536 = 2424832.
    params().setFixedSlider(index, static_cast<PF_Fixed>(std::lround(percent * 65536.0)));
}

void MosaicTest::setDirection(double degrees)
{
    setRawDirection(static_cast<PF_Fixed>(std::lround(degrees * 65536.0)));
}

void MosaicTest::setRawDirection(PF_Fixed raw)
{
    params().setAngle(kDirectionParam, raw);
}

std::unique_ptr<World> MosaicTest::render(World &input)
{
    auto output = std::make_unique<World>(input.width(), input.height(), input.format());
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the
    // output is returned even after a failure.
    EXPECT_COMMAND(session_.render(input, *output), PF_Err_NONE);
    EXPECT_TRUE(output->integrityProblems().empty());
    return output;
}

} // namespace Orvyn::Testing
