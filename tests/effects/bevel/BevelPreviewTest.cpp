// QX 3D Bevel in a preview: the full render made smaller. Held as the mean
// difference between the preview and the full render averaged over blocks
// of the divisor's size (previewDifference), which a preview cannot bring
// to 0: the host hands it a layer made smaller by picking pixels, and the
// edge is drawn at the preview's own pixels.
#include "BevelFixture.hpp"

#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::World;

// Each case shows one size that a preview must take in layer pixels:
// - the slope: the relief is as steep per layer pixel (its neighbours are
//   a render pixel apart, two layer pixels at half size);
// - the map's resolution: at "Low" the map keeps the full render's third
//   of the layer wherever the divisor allows;
// - the blur's width: "Smooth" blurs as many layer pixels, and its reach,
//   which edge clip 0 shows as the outline, is as far. On the full
//   render's map where the divisor allows ("Medium" at half size); on a
//   map of the render's own size otherwise, with the full render's sigma
//   and reach divided by what the map lacks of its resolution ("Smooth" 3
//   at "High" is 1.5 map pixels at half size reaching 4, 1 at a third
//   reaching 3, where sigma 1 on its own would reach 4).
TEST_F(BevelTest, APreviewIsTheFullRenderMadeSmaller)
{
    // Sizes the divisors 2, 3 and 4 all divide.
    World layer(192, 144, k8Bit);
    fillRectangle(layer, 24, 24, 168, 120);
    struct Case {
        const char *what;
        A_long quality;
        A_long smooth;
        double end;
        std::vector<A_u_long> divisors;
        double largest; // mean difference, 8-bit steps
    };
    const Case cases[] = {
        {"the slope", 1, 0, 40.0, {2, 3, 4}, 1.0},
        {"the map's resolution", 3, 0, 24.0, {2, 3, 4}, 3.5},
        {"the blur's width", 2, 3, 24.0, {2, 3, 4}, 5.0},
        {"the blur's width on a map of the render's own size", 1, 3, 24.0, {2, 3, 4}, 5.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setPopup("Quality", c.quality);
        params().setSlider(index("Smooth"), c.smooth);
        setFloat("Bevel End", c.end);
        effect().setDownsample({1, 1}, {1, 1});
        const auto full = render(layer);
        for (const A_u_long divisor : c.divisors) {
            SCOPED_TRACE("1/" + std::to_string(divisor));
            const PF_RationalScale scale{1, divisor};
            effect().setDownsample(scale, scale);
            const auto input = Host::downsampledCopy(layer, scale, scale, k8Bit);
            EXPECT_LT(previewDifference(*full, *render(*input), static_cast<int>(divisor)), c.largest);
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
