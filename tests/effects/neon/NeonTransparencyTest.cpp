// QX Neon and transparency: "Neon And Origin" gives a translucent layer
// back in its own colour where no stroke shows, and what the layer stores
// under alpha 0 never shows.
#include "NeonFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

// A soft logo with, below it, a bar of (30, 120, 255) at alpha 178 and a
// strip at alpha 22.
std::unique_ptr<World> translucentLayer(unsigned hiddenSeed)
{
    auto layer = std::make_unique<World>(80, 60, k8Bit);
    fillSoftLogo(*layer, hiddenSeed);
    for (int x = 4; x < 28; ++x) {
        for (int y = 44; y < 52; ++y)
            layer->setPixel(x, y, PixelValue{178, 30, 120, 255});
        layer->setPixel(x, 53, PixelValue{22, 200, 40, 90});
    }
    return layer;
}

// Premultiplied colour in 8-bit steps: what the layer holds of a pixel.
double premultiplied(float channel, float alpha)
{
    return channel * alpha / 255.0;
}

// "Visibility" 0 draws no stroke: over the layer, the layer comes back as
// it was, translucent pixels within a step of the premultiplied colour the
// render holds, on either side the strokes are measured and at any
// quality.
TEST_F(NeonTest, NeonAndOriginWithoutStrokesGivesTheLayerBack)
{
    const auto layer = translucentLayer(0);
    setVisibility(0);
    setPopup("Composite", 2);
    for (const A_long neonType : {1, 2}) {
        for (const A_long quality : {1, 4}) {
            SCOPED_TRACE("neon type " + std::to_string(neonType) + ", quality " + std::to_string(quality));
            setPopup("Neon Type", neonType);
            setPopup("Quality", quality);
            const auto output = render(*layer);
            for (int y = 0; y < layer->height(); ++y) {
                for (int x = 0; x < layer->width(); ++x) {
                    const PixelValue in = layer->pixel(x, y);
                    const PixelValue out = output->pixel(x, y);
                    ASSERT_EQ(out.alpha, in.alpha) << "(" << x << ", " << y << ")";
                    for (const auto channel : {&PixelValue::red, &PixelValue::green, &PixelValue::blue})
                        ASSERT_NEAR(premultiplied(out.*channel, out.alpha), premultiplied(in.*channel, in.alpha), 1.0)
                            << "(" << x << ", " << y << "): " << describePixel(out) << ", was " << describePixel(in);
                }
            }
        }
    }
}

// Two layers that differ only in what they store under alpha 0 give the
// same picture: the strokes alone and over the layer, inside and outside.
TEST_F(NeonTest, NothingUnderTheLayersTransparencyShows)
{
    const auto black = translucentLayer(0);
    const auto hidden = translucentLayer(13);
    setInt("End Distance", 20);
    setInt("Stroke Width", 4);
    setInt("Glow Size", 8);
    for (const A_long composite : {1, 2}) {
        for (const A_long neonType : {1, 2}) {
            SCOPED_TRACE("composite " + std::to_string(composite) + ", neon type " + std::to_string(neonType));
            setPopup("Composite", composite);
            setPopup("Neon Type", neonType);
            EXPECT_TRUE(sameImage(*render(*hidden), *render(*black)));
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
