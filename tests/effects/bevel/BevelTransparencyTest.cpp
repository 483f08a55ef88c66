// QX 3D Bevel and transparency: what a map layer stores under alpha 0 never
// shows, and a feathered edge keeps the relief's colour at its alpha.
#include "BevelFixture.hpp"

#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

// Two map layers that differ only in what they store under alpha 0 light
// the relief alike, at full size and in a preview (which hands over copies
// of its own); the map is read across its soft edges, stretched over the
// layer and moved along the normal.
TEST_F(BevelTest, AMapLayerShowsNothingOfWhatLiesUnderItsTransparency)
{
    setPopup("Map Type", 2);
    setFloat("Bevel End", 12.0);
    World black(70, 45, k8Bit);
    fillSoftLogo(black, 0);
    World hidden(70, 45, k8Bit);
    fillSoftLogo(hidden, 9);
    for (A_u_long divisor : {1u, 2u}) {
        SCOPED_TRACE("1/" + std::to_string(divisor));
        effect().setDownsample({1, divisor}, {1, divisor});
        World input(96 / static_cast<int>(divisor), 64 / static_cast<int>(divisor), k8Bit);
        fillDisc(input, input.width() * 0.5, input.height() * 0.5, input.height() * 0.45);
        params().setLayerImage(index("Map Layer"), black);
        const auto overBlack = render(input);
        params().setLayerImage(index("Map Layer"), hidden);
        EXPECT_TRUE(sameImage(*render(input), *overBlack));
    }
}

// "Edge Feather" makes the edge translucent; the pixel keeps the relief's
// colour there. With the lights off that is the ambient share of the
// map's colour (0.55 x 155 = 85.25) at every alpha, within a step of the
// premultiplied colour the layer stores.
TEST_F(BevelTest, AFeatheredEdgeKeepsTheReliefsColour)
{
    World input(96, 64, k8Bit);
    fillRectangle(input, 16, 12, 80, 52);
    lightsOff();
    setFloat("Edge Feather", 100.0);
    const auto output = render(input);
    int translucent = 0;
    for (int y = 0; y < output->height(); ++y) {
        for (int x = 0; x < output->width(); ++x) {
            const PixelValue p = output->pixel(x, y);
            if (p.alpha == 0.0f)
                continue;
            translucent += p.alpha < 255.0f ? 1 : 0;
            const double alpha = p.alpha / 255.0;
            for (const float channel : {p.red, p.green, p.blue})
                ASSERT_NEAR(channel * alpha, 85.25 * alpha, 1.0) << "(" << x << ", " << y << "): " << describePixel(p);
        }
    }
    EXPECT_GT(translucent, 100);
}

} // namespace
} // namespace Orvyn::Testing
