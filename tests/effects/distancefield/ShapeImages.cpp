/*
 * Builds small synthetic layers pixel by pixel; the disc's channels and the fixed colours are
 * rounded to 8-bit levels, while uniformAlpha stores its alpha exactly as passed.
 */
#include "ShapeImages.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::testing {
namespace {

float eightBit(double value)
{
    return static_cast<float>(std::round(std::clamp(value, 0.0, 1.0) * 255.0) / 255.0);
}

} // namespace

FloatImage discWithNotch(int width, int height)
{
    FloatImage image(width, height);
    const double cx = width * 0.45;
    const double cy = height * 0.5;
    const double radius = std::min(width, height) * 0.4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // A one-pixel ramp centred on the rim: 1 from half a pixel inside, 0 from half a pixel
            // outside. A centre exactly on the rim gives 0.5, stored as 128/255.
            double alpha = radius - std::hypot(px - cx, py - cy) + 0.5;
            if (std::fabs(px - cx) < 3.0 && py > cy)
                alpha = 0.0;
            image.at(x, y) = {eightBit(alpha), eightBit(double(x) / width), eightBit(double(y) / height), eightBit(0.3)};
        }
    }
    return image;
}

FloatImage uniformAlpha(int width, int height, float alpha)
{
    FloatImage image(width, height);
    for (auto &texel : image.texels)
        texel = {alpha, eightBit(0.2), eightBit(0.6), eightBit(0.9)};
    return image;
}

FloatImage openingsOnTheFirstRowAndColumn(int width, int height, int row, int column)
{
    FloatImage image = uniformAlpha(width, height, 1.0f);
    // With row and column both 0 the two openings are the same pixel.
    image.at(0, row)[0] = 0.0f;
    image.at(column, 0)[0] = 0.0f;
    return image;
}

} // namespace Orvyn::testing
