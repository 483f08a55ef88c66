/*
 * Drives the effect through its parameters and a host render, then reduces one output row to bands
 * for comparison. Settings stay in the session between renders, so tests change only what differs.
 */
#include "NeonFixture.hpp"

#include <cmath>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

void fillHalfPlane(World &world, int edge, const PixelValue &rgb)
{
    fillRectangle(world, 0, 0, edge, world.height(), rgb);
}

std::vector<Band> bandsAlongRow(const World &image, int y)
{
    std::vector<Band> bands;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const PixelValue p = image.pixel(x, y);
        if (p.alpha > 0.0f) {
            if (!inside) {
                // Stored at its first pixel, so a run reaching the right border needs no closing
                // step.
                bands.push_back(Band{x, x, p});
                inside = true;
            }
            Band &band = bands.back();
            band.last = x;
            // Strict, so the leftmost of equally opaque pixels stays the peak.
            if (p.alpha > band.peak.alpha)
                band.peak = p;
        } else {
            inside = false;
        }
    }
    return bands;
}

std::unique_ptr<World> NeonTest::render(World &input)
{
    auto output = std::make_unique<World>(input.width(), input.height(), k8Bit);
    EXPECT_COMMAND(session_.render(input, *output), PF_Err_NONE);
    EXPECT_TRUE(output->integrityProblems().empty());
    return output;
}

void NeonTest::setPercent(const std::string &name, double percent)
{
    // Rounded, not truncated: 0.1 % is 6553.6 and becomes 6554.
    params().setFixedSlider(index(name), static_cast<PF_Fixed>(std::lround(percent * 65536.0)));
}

void NeonTest::setVisibility(double percent)
{
    // The group starts at 7 and this slider is 9; a parameter inserted before it shifts the
    // number.
    constexpr PF_ParamIndex kVisibilitySlider = 9;
    params().setFixedSlider(kVisibilitySlider, static_cast<PF_Fixed>(std::lround(percent * 65536.0)));
}

void NeonTest::setColour(int number, A_u_char r, A_u_char g, A_u_char b)
{
    params().setColor(index("Color " + std::to_string(number)), PF_Pixel{255, r, g, b});
}

void NeonTest::plainBands()
{
    setPercent("Glow Opacity", 0.0);
    setPopup("Quality", 1);
    setInt("Smooth", 1);
}

} // namespace Orvyn::Testing
