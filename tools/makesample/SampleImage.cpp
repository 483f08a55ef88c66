#include "SampleImage.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Sample {

namespace {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1; // straight, 0..1
};

Colour fromHsv(double hueDegrees, double saturation, double value)
{
    const double h = std::fmod(hueDegrees, 360.0) / 60.0;
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

bool inRect(int x, int y, int left, int top, int width, int height)
{
    return x >= left && x < left + width && y >= top && y < top + height;
}

double distance(double x, double y, double cx, double cy)
{
    return std::hypot(x - cx, y - cy);
}

// The image at pixel (x, y), painted back to front. Coordinates are those
// of a 640 x 360 frame, scaled to the size asked for.
Colour paint(double x, double y)
{
    // A hue sweep left to right, bright at the top and deep at the bottom.
    Colour c = fromHsv(x / 640.0 * 300.0, 0.35 + 0.6 * y / 360.0, 1.0 - 0.55 * y / 360.0);

    // A dark band rising to the right, with hard edges.
    const double band = y + 0.45 * x;
    if (band > 300 && band < 330)
        c = {0.08, 0.06, 0.12, 1};

    // Saturated patches in the top left: red, green, blue, cyan, magenta, yellow.
    const Colour patches[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 6; ++i)
        if (inRect(int(x), int(y), 20 + 46 * i, 18, 38, 38))
            c = patches[i];

    // A white disc with a black ring, right of centre and high.
    const double d = distance(x, y, 470, 118);
    if (d < 72)
        c = d < 62 ? Colour{1, 1, 1, 1} : Colour{0, 0, 0, 1};

    // An "F" inside the disc: it reads wrong when mirrored or flipped.
    const int fx = int(x) - 448;
    const int fy = int(y) - 82;
    if (inRect(fx, fy, 0, 0, 12, 72) || inRect(fx, fy, 0, 0, 48, 12) || inRect(fx, fy, 0, 30, 34, 11))
        c = {0.85, 0.1, 0.05, 1};

    // A fine checkerboard low on the left.
    if (inRect(int(x), int(y), 30, 236, 160, 96))
        c = ((int(x) / 8 + int(y) / 8) % 2) != 0 ? Colour{0.95, 0.95, 0.95, 1} : Colour{0.1, 0.1, 0.1, 1};

    // A grey wedge of eight steps along the bottom, dark to light.
    if (inRect(int(x), int(y), 230, 330, 320, 22))
        c = Colour{(int(x) - 230) / 40 / 7.0, (int(x) - 230) / 40 / 7.0, (int(x) - 230) / 40 / 7.0, 1};

    // Transparency: a half-transparent green panel, a hole, and a fade to
    // nothing at the right edge.
    if (inRect(int(x), int(y), 300, 190, 120, 70))
        c = {0.1, 0.8, 0.3, 0.5};
    if (distance(x, y, 250, 110) < 26)
        c.a = 0;
    if (x >= 580)
        c.a *= std::clamp((639.0 - x) / 59.0, 0.0, 1.0);
    return c;
}

} // namespace

Png::PngImage makeSampleImage(int width, int height)
{
    Png::PngImage image = Png::PngImage::blank(width, height, 8, Png::Channels::Rgba);
    const auto byte = [](double v) { return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = paint(x * 640.0 / width, y * 360.0 / height);
            image.at(x, y, 0) = byte(c.r);
            image.at(x, y, 1) = byte(c.g);
            image.at(x, y, 2) = byte(c.b);
            image.at(x, y, 3) = byte(c.a);
        }
    }
    return image;
}

} // namespace Orvyn::Sample
