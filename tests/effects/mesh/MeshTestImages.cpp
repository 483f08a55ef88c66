/*
 * Makes 8-bit test images in memory and hands each to its caller as sole owner.
 */
#include "MeshTestImages.hpp"

namespace Orvyn::Testing {

std::unique_ptr<Host::World> solidImage(int width, int height, const Host::PixelValue &colour)
{
    auto world = std::make_unique<Host::World>(width, height, k8Bit);
    world->fill(colour);
    return world;
}

std::unique_ptr<Host::World> quadrantImage(int width, int height, const Host::PixelValue &topLeft,
                                           const Host::PixelValue &topRight, const Host::PixelValue &bottomLeft,
                                           const Host::PixelValue &bottomRight)
{
    auto world = std::make_unique<Host::World>(width, height, k8Bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Doubling x avoids the rounding of width / 2: at width 5, x = 2 gives 4 and stays
            // left, x = 3 gives 6 and goes right, so an odd middle column counts as left.
            const bool right = 2 * x >= width;
            const bool bottom = 2 * y >= height;
            world->setPixel(x, y, bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft));
        }
    return world;
}

} // namespace Orvyn::Testing
