/*
 * Carries a trail test between the model's units and the host's. A test takes an input such as
 * gradientWorld's, has configure write a TrailModel into the session's parameters, and then calls
 * render, which reads whatever those parameters hold at that moment. The model's own frame is
 * computed from straightImage of the same input, and matchesPremultiplied compares the two.
 * Parameters stay set between renders, so configure must come before the render it is meant for.
 */
#include "ShapeTrailFixture.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

namespace {

float byte(double v)
{
    // Rounds to the nearest step after clamping, so 0.05 gives 12.75 and then 13, and values
    // outside 0..1 cannot wrap when byteOf narrows the result.
    return static_cast<float>(std::round(std::clamp(v, 0.0, 1.0) * 255.0));
}

A_u_char byteOf(double v)
{
    return static_cast<A_u_char>(byte(v));
}

PF_Fixed fixed(double v)
{
    // 16.16 fixed point: 12.5 becomes 819200. Magnitudes of 32768 or more do not fit.
    return static_cast<PF_Fixed>(std::lround(v * 65536.0));
}

} // namespace

RgbaImage straightImage(const World &world)
{
    RgbaImage image(world.width(), world.height());
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const PixelValue p = world.pixel(x, y);
            image.at(x, y) = Rgba{p.red / 255.0, p.green / 255.0, p.blue / 255.0, p.alpha / 255.0};
        }
    }
    return image;
}

RgbaImage premultipliedImage(const World &world)
{
    RgbaImage image = straightImage(world);
    for (Rgba &p : image.pixels)
        p = Rgba{p.r * p.a, p.g * p.a, p.b * p.a, p.a};
    return image;
}

std::unique_ptr<World> gradientWorld(int width, int height)
{
    return makeWorld(width, height, [width, height](int x, int y) {
        const int band = width * 2 / 3;
        // Tested before the half-alpha row, so the band stays fully transparent where the two
        // cross. At width 48 it covers columns 32 and 33.
        if (x == band || x == band + 1)
            return Rgba{1, 1, 1, 0};
        const double alpha = y == height / 3 ? 0.5 : 1.0;
        // Width and height must be at least 2, or these divisions are by zero. The 0.5 comes first
        // in the product, which keeps the blue ramp out of integer division.
        return Rgba{static_cast<double>(x) / (width - 1), static_cast<double>(y) / (height - 1),
                    0.25 + 0.5 * x * y / (width * height), alpha};
    });
}

::testing::AssertionResult matchesPremultiplied(const World &output, const RgbaImage &model, double tolerance)
{
    int mismatches = 0;
    double worst = 0;
    std::ostringstream detail;
    for (int y = 0; y < model.height; ++y) {
        for (int x = 0; x < model.width; ++x) {
            const PixelValue p = output.pixel(x, y);
            const double a = p.alpha / 255.0;
            // Weighting by the output's own alpha makes colour under alpha 0 count as nothing.
            const Rgba got{p.red / 255.0 * a, p.green / 255.0 * a, p.blue / 255.0 * a, a};
            const Rgba &want = model.at(x, y);
            const double difference = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g),
                                                std::abs(got.b - want.b), std::abs(got.a - want.a)});
            worst = std::max(worst, difference);
            // The counter rises only for pixels beyond the tolerance, and only the first three are
            // described.
            if (difference > tolerance && ++mismatches <= 3)
                detail << "\n  (" << x << ", " << y << "): got " << got.r << " " << got.g << " " << got.b << " "
                       << got.a << ", want " << want.r << " " << want.g << " " << want.b << " " << want.a;
        }
    }
    if (mismatches == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatches << " pixels differ, by up to " << worst * 255 << "/255"
                                         << detail.str();
}

void ShapeTrailTest::configure(const TrailModel &m, int den)
{
    Host::ParamModel &p = params();
    p.setPopup(1, m.shape);
    // Lengths are multiplied by den: a size of 5 at den 2 is sent as 10. Angles, scale steps,
    // opacities and the instance count do not depend on resolution and go unscaled.
    p.setSlider(2, static_cast<A_long>(std::lround(m.size1 * den)));
    p.setSlider(3, static_cast<A_long>(std::lround(m.size2 * den)));
    p.setPoint(4, fixed(m.center.x * den), fixed(m.center.y * den));
    p.setAngle(5, fixed(m.rotation));
    p.setPopup(6, m.fillOutside ? 1 : 2);
    p.setCheckbox(7, m.transparentBackground);
    p.setPopup(9, m.shadow ? 1 : 2);
    // The other edge's parameters get values of their own, which must not
    // show.
    const A_long edgeSize = static_cast<A_long>(std::lround(m.edgeSize * den));
    const PF_Pixel colour{byteOf(m.edgeColour.a), byteOf(m.edgeColour.r), byteOf(m.edgeColour.g),
                          byteOf(m.edgeColour.b)};
    // Opaque green, as PF_Pixel lists alpha first.
    const PF_Pixel decoy{255, 0, 255, 0};
    p.setSlider(10, m.shadow ? edgeSize : 7);
    p.setColor(11, m.shadow ? colour : decoy);
    p.setFloatSlider(12, m.shadow ? m.edgeOpacity * 100 : 90);
    p.setSlider(13, m.shadow ? 3 : edgeSize);
    p.setColor(14, m.shadow ? decoy : colour);
    p.setFloatSlider(15, m.shadow ? 90 : m.edgeOpacity * 100);
    p.setSlider(18, m.instances);
    p.setFloatSlider(19, m.size1Step * den);
    p.setFloatSlider(20, m.size2Step * den);
    p.setFloatSlider(21, m.positionStep.x * den);
    p.setFloatSlider(22, m.positionStep.y * den);
    p.setFloatSlider(23, m.scaleStep.x * 100);
    // Fractions become percent: a step of 0.1 is sent as 10.
    p.setFloatSlider(24, m.scaleStep.y * 100);
    p.setFloatSlider(25, m.rotationStep);
    p.setFloatSlider(26, m.opacityStep * 100);
}

std::unique_ptr<World> ShapeTrailTest::render(World &input)
{
    auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; after a
    // failure the caller still gets a frame to compare.
    EXPECT_COMMAND(session_.render(input, *output), PF_Err_NONE);
    EXPECT_TRUE(output->integrityProblems().empty());
    return output;
}

} // namespace Orvyn::Testing
