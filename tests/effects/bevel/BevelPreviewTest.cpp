// QX 3D Bevel in a preview: the full render made smaller. Held as the mean
// difference between the preview and the full render averaged over blocks
// of the divisor's size (previewDifference), which a preview cannot bring
// to 0: the host hands it a layer made smaller by picking pixels, and the
// edge is drawn at the preview's own pixels.
#include "BevelFixture.hpp"

#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// `world`'s pixels from (x0, y0) on, `width` x `height` of them.
std::unique_ptr<World> cropped(const World &world, int x0, int y0, int width, int height)
{
    auto part = std::make_unique<World>(width, height, world.format());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            part->setPixel(x, y, world.pixel(x0 + x, y0 + y));
    return part;
}

// A layer whose alpha fades out to 0 at its border, over 24 pixels on every
// side: its last pixels are the only transparent ones, and the full render
// rises from them. A preview is handed each pixel as the mean of its block:
// the border's is a few levels above the seed threshold on the left and
// top, and on the right and bottom of a size the divisor does not divide
// the blocks leave the transparent line out. The relief, and the map that
// moves along it, must still rise from the border as in the full render,
// not lie flat at full height. Measured inside the preview's outermost
// pixels: a transparent line one layer pixel wide inside their blocks is
// a share of their alpha that no preview pixel, opaque or transparent,
// holds.
TEST_F(BevelTest, APreviewRisesFromARampThatFadesOutAtTheBorder)
{
    struct Case {
        int width;
        int height;
        A_long smooth;
        A_long quality; // 1-based: 1 High, 3 Low
        std::vector<A_u_long> divisors;
    };
    // 192 x 144: every divisor's blocks average the border's line with the
    // ramp; 193 x 145: at 1/2, 1/3 and 1/4 they leave the right and bottom
    // ones out. At "Low" the full render's map reads the layer at the
    // centres of blocks of 3, beside the line: it shows no relief from the
    // border, and neither may a preview whose blocks of 4 hold the line.
    const Case cases[] = {{192, 144, 0, 1, {2, 3, 4}},
                          {193, 145, 0, 1, {2, 3, 4}},
                          {193, 145, 12, 1, {2, 3, 4}},
                          {192, 144, 0, 3, {4}}};
    setPopup("Map Type", 2); // "Custom Layer"
    setFloat("Bevel End", 40.0);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", \"Smooth\" " +
                     std::to_string(c.smooth) + ", \"Quality\" " + std::to_string(c.quality));
        setPopup("Quality", c.quality);
        const auto layer = makeWorld(c.width, c.height, [&](int x, int y) {
            const int fromBorder = std::min({x, y, c.width - 1 - x, c.height - 1 - y});
            return Rgba{0.8, 0.5, 0.3, std::min(1.0, fromBorder / 24.0)};
        });
        // A smooth map, so that its moves along the relief show and the
        // preview's map made smaller is the full one made smaller.
        const auto map = makeWorld(c.width, c.height, [&](int x, int y) {
            return Rgba{double(x) / c.width, double(y) / c.height, 0.5, 1.0};
        });
        params().setLayerImage(index("Map Layer"), *map);
        params().setSlider(index("Smooth"), c.smooth);
        effect().setDownsample({1, 1}, {1, 1});
        const auto full = render(*layer);
        for (const A_u_long divisor : c.divisors) {
            SCOPED_TRACE("1/" + std::to_string(divisor));
            const int d = static_cast<int>(divisor);
            const PF_RationalScale scale{1, divisor};
            effect().setDownsample(scale, scale);
            const auto input = Host::downsampledCopy(*layer, scale, scale, k8Bit);
            const auto preview = render(*input);
            const int width = preview->width() - 2, height = preview->height() - 2;
            EXPECT_LT(previewDifference(*cropped(*full, d, d, width * d, height * d),
                                        *cropped(*preview, 1, 1, width, height), d),
                      1.5);
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
