/*
 * Copies pixels one at a time between PNG images and host worlds, in both directions. On the way
 * in, pixelOf brings a pixel's samples to doubles in 0..1 and toWorld scales them to the world's
 * format. On the way out, toSample takes a world channel straight to the PNG's range. Both
 * switches go by the same world format, so a change to one scale needs the matching change in the
 * other.
 */
#include "ImageWorlds.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Tools {

namespace {

// One pixel, straight, each channel in 0..1.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

// Alpha is taken from the last channel, whatever the count, and grey from channel 0 alone. Without
// an alpha channel p.a keeps its default of 1, which is opaque.
Rgba pixelOf(const Png::PngImage &image, int x, int y)
{
    const double max = image.maxValue();
    Rgba p;
    if (image.isGrey()) {
        p.r = p.g = p.b = image.at(x, y, 0) / max;
    } else {
        p.r = image.at(x, y, 0) / max;
        p.g = image.at(x, y, 1) / max;
        p.b = image.at(x, y, 2) / max;
    }
    if (image.hasAlpha())
        p.a = image.at(x, y, image.channelCount() - 1) / max;
    return p;
}

// A channel in 0..1 in the world's scale, rounded for the integer formats.
float toWorld(double value, PF_PixelFormat format)
{
    // A value of 0.5 becomes 127.5 and then 128 in an 8-bit world. The default case passes the
    // value on with neither clamping nor rounding.
    switch (format) {
    case PF_PixelFormat_ARGB32:
        return static_cast<float>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
    case PF_PixelFormat_ARGB64:
        return static_cast<float>(std::lround(std::clamp(value, 0.0, 1.0) * PF_MAX_CHAN16));
    default:
        return static_cast<float>(value);
    }
}

// A world channel as a sample of the PNG written for it.
std::uint16_t toSample(float value, PF_PixelFormat format)
{
    // std::clamp lets NaN through, and NaN has no integer value to convert to, so it is settled
    // first.
    if (std::isnan(value))
        return 0;
    switch (format) {
    case PF_PixelFormat_ARGB32:
        return static_cast<std::uint16_t>(std::clamp(value, 0.0f, 255.0f));
    case PF_PixelFormat_ARGB64:
        // A channel of 16384 gives 16384 * 65535 / 32768 = 32767.5, rounded to 32768.
        return static_cast<std::uint16_t>(
            std::lround(std::clamp(double(value), 0.0, double(PF_MAX_CHAN16)) * 65535.0 / PF_MAX_CHAN16));
    default:
        return static_cast<std::uint16_t>(std::lround(std::clamp(double(value), 0.0, 1.0) * 65535.0));
    }
}

} // namespace

std::unique_ptr<Host::World> worldFromImage(const Png::PngImage &image, PF_PixelFormat format)
{
    auto world = std::make_unique<Host::World>(image.width, image.height, format);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba p = pixelOf(image, x, y);
            world->setPixel(x, y,
                            Host::PixelValue{toWorld(p.a, format), toWorld(p.r, format), toWorld(p.g, format),
                                             toWorld(p.b, format)});
        }
    }
    return world;
}

Png::PngImage imageFromWorld(const Host::World &world)
{
    const PF_PixelFormat format = world.format();
    const int bitDepth = format == PF_PixelFormat_ARGB32 ? 8 : 16;
    Png::PngImage rgba = Png::PngImage::blank(world.width(), world.height(), bitDepth, Png::Channels::Rgba);
    bool opaque = true;
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const Host::PixelValue p = world.pixel(x, y);
            rgba.at(x, y, 0) = toSample(p.red, format);
            rgba.at(x, y, 1) = toSample(p.green, format);
            rgba.at(x, y, 2) = toSample(p.blue, format);
            rgba.at(x, y, 3) = toSample(p.alpha, format);
            // Opacity is judged on the written sample, not the world's value: a float alpha of
            // 0.999999 rounds to 65535 and still counts as opaque.
            opaque = opaque && rgba.at(x, y, 3) == rgba.maxValue();
        }
    }
    if (!opaque)
        return rgba;
    Png::PngImage rgb = Png::PngImage::blank(world.width(), world.height(), bitDepth, Png::Channels::Rgb);
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            for (int c = 0; c < 3; ++c)
                rgb.at(x, y, c) = rgba.at(x, y, c);
    return rgb;
}

} // namespace Orvyn::Tools
