/*
 * Fills host worlds pixel by pixel with repeatable pictures: ramps, seeded noise, and shapes with
 * soft or hard edges. The fills meant for any format work in byte or unit terms and scale by
 * hostScale, while the others write byte values as they are. The seeded fills draw from one
 * generator in row order, so adding, removing or moving a draw changes every random pixel after
 * it. Two functions create the 8-bit world themselves and pass its ownership to the caller.
 */
#include "TestImages.hpp"

#include "OutputModel.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

void fillTestImage(World &world, unsigned seed)
{
    std::mt19937 random(seed);
    const PF_PixelFormat format = world.format();
    const double full = hostScale(format);
    const bool floating = format == PF_PixelFormat_ARGB128;
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    // Host values: whole numbers for 8 and 16 bits.
    auto channel = [&](double lo, double hi) {
        const double v = uniform(lo, hi) * full;
        // With a full scale of 255, a draw of 0.5 gives 127.5 and is stored as 128; float keeps
        // the fraction.
        return static_cast<float>(floating ? v : std::round(v));
    };
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            PixelValue p;
            // One pixel in six gets alpha 0, two in six full alpha, and the other three a random
            // alpha, which in float may reach 1.3.
            switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
                p.alpha = 0.0f; // colour that must not survive
                break;
            case 1:
            case 2:
                p.alpha = static_cast<float>(full);
                break;
            default:
                p.alpha = channel(0.0, floating ? 1.3 : 1.0);
                break;
            }
            // Colour is drawn whatever the alpha, which is how case 0 ends up with colour under a
            // transparent pixel.
            p.red = channel(floating ? -0.25 : 0.0, floating ? 2.0 : 1.0);
            p.green = channel(floating ? -0.25 : 0.0, floating ? 2.0 : 1.0);
            p.blue = channel(floating ? -0.25 : 0.0, floating ? 2.0 : 1.0);
            world.setPixel(x, y, p);
        }
    }
    // Fixed points: transparent with colour at the top left, opaque white
    // next to it, opaque black at the bottom right.
    if (world.width() > 0 && world.height() > 0) {
        const auto f = static_cast<float>(full);
        world.setPixel(0, 0, PixelValue{0.0f, f, f / 2, f / 4});
        // In a world one pixel wide the column falls back to 0, so white replaces the transparent
        // pixel just written. In a 1 x 1 world the black below replaces both.
        world.setPixel(std::min(1, world.width() - 1), 0, PixelValue{f, f, f, f});
        world.setPixel(world.width() - 1, world.height() - 1, PixelValue{f, 0.0f, 0.0f, 0.0f});
    }
}

void fillColourRamp(World &world)
{
    // 0, 17, ..., 255: sixteen levels with both extremes.
    auto level = [](int i) { return static_cast<float>(17 * (i % 16)); };
    const double full = hostScale(world.format());
    auto host = [&](float byte) {
        const double v = byte / 255.0 * full;
        return static_cast<float>(world.format() == PF_PixelFormat_ARGB128 ? v : std::round(v));
    };
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            PixelValue p;
            p.alpha = host(255.0f);
            if (y == world.height() - 1) {
                const float grey = level(x);
                p.red = p.green = p.blue = host(grey);
            } else {
                p.red = host(level(x));
                p.green = host(level(y));
                // The factors 7 and 3 keep blue from simply following red or green: at x = 1, y =
                // 2 the index is 13 and blue is 221, beside red 17 and green 34.
                p.blue = host(level(x * 7 + y * 3));
            }
            world.setPixel(x, y, p);
        }
    }
}

void fillOpaqueNoise(World &world, unsigned seed)
{
    std::mt19937 random(seed);
    // The braces around the pixel make its draws run left to right, so red, green and blue take
    // theirs in a fixed order; parentheses would not promise that.
    std::uniform_int_distribution<int> channel(0, 255);
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.setPixel(x, y, Host::PixelValue{255, float(channel(random)), float(channel(random)),
                                                   float(channel(random))});
}

void fillPreviewRamp(World &world)
{
    // Both sides must be at least 12, because std::clamp needs its low bound no higher than its
    // high one. At width 24, red is 0 up to column 7, 4 at column 8, and stays at 48 from column
    // 19. Sides up to 75 keep the level at 252 or below.
    const double scale = hostScale(world.format()) / 255.0;
    const auto level = [&](int byte) { return static_cast<float>(byte * scale); };
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.setPixel(x, y, PixelValue{level(255), level(4 * std::clamp(x - 7, 0, world.width() - 12)),
                                             level(4 * std::clamp(y - 7, 0, world.height() - 12)), level(200)});
}

std::unique_ptr<World> colourRampWorld(int width, int height)
{
    auto ramp = std::make_unique<World>(width, height, PF_PixelFormat_ARGB32);
    fillColourRamp(*ramp);
    return ramp;
}

std::unique_ptr<World> makeWorld(int width, int height, const std::function<Rgba(int, int)> &pixel)
{
    const auto byte = [](double v) { return static_cast<float>(std::round(std::clamp(v, 0.0, 1.0) * 255.0)); };
    auto world =
        std::make_unique<World>(width, height, PF_PixelFormat_ARGB32, Host::WorldOptions{.rowPaddingPixels = 3});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The callback runs once per pixel, row by row, and its red, green, blue, alpha become
            // the world's alpha-first order below.
            const Rgba c = pixel(x, y);
            world->setPixel(x, y, PixelValue{byte(c.a), byte(c.r), byte(c.g), byte(c.b)});
        }
    }
    return world;
}

void fillSoftLogo(World &world, unsigned hiddenSeed)
{
    const double full = hostScale(world.format());
    auto host = [&](double byte) {
        const double v = byte / 255.0 * full;
        return static_cast<float>(world.format() == PF_PixelFormat_ARGB128 ? v : std::round(v));
    };
    std::mt19937 random(hiddenSeed);
    // Hidden colours start at 96, so an effect that lets them leak shows something clearly
    // brighter than black.
    std::uniform_int_distribution<int> bright(96, 255);

    const double cx = world.width() * 0.4;
    const double cy = world.height() * 0.5;
    const double radius = std::min(world.width(), world.height()) * 0.3;
    constexpr double kEdge = 4.0; // pixels over which alpha falls to 0
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            // Coverage of the disc and of a bar along the lower right.
            const double fromCentre = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // With a radius of 30, coverage is 1 up to 26 pixels from the centre, 0.5 at 28 and 0
            // from 30 on.
            const double disc = std::clamp((radius - fromCentre) / kEdge, 0.0, 1.0);
            const double barTop = world.height() * 0.7;
            const double barLeft = world.width() * 0.55;
            // The nearer of the top and left edges sets the ramp, and the second factor fades the
            // bar to 0 at the last two rows. Nothing fades it on the right, so it runs to the
            // border.
            const double bar = std::clamp(std::min(y + 0.5 - barTop, x + 0.5 - barLeft) / kEdge, 0.0, 1.0) *
                               std::clamp((world.height() - 2.0 - y) / kEdge, 0.0, 1.0);
            // Rounded to a byte before the test below, so every format agrees on which pixels are
            // transparent: coverage of 0.001 gives 0.255 and counts as none.
            const double alpha = std::round(std::max(disc, bar) * 255.0);
            PixelValue p;
            if (alpha > 0.0) {
                p = PixelValue{host(alpha), host(255.0), host(64.0 + (x * 23) % 192), host(255.0 - (y * 13) % 160)};
            } else if (hiddenSeed != 0) {
                // Only transparent pixels draw from the generator, so the seed cannot alter a
                // visible one.
                p = PixelValue{0.0f, host(bright(random)), host(bright(random)), host(bright(random))};
            }
            world.setPixel(x, y, p);
        }
    }
}

void fillRectangle(Host::World &world, int x0, int y0, int x1, int y1, const Host::PixelValue &rgb)
{
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            // Only pixels of the world are visited, so a rectangle reaching outside is clipped,
            // and one with x1 <= x0 or y1 <= y0 is empty. The alpha of `rgb` is ignored.
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            world.setPixel(x, y, Host::PixelValue{inside ? 255.0f : 0.0f, rgb.red, rgb.green, rgb.blue});
        }
    }
}

void fillDisc(Host::World &world, double cx, double cy, double radius)
{
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            // The added 0.5 centres the rim on the radius: for a radius of 10, coverage is 1 at
            // distance 9.5, 0.5 at 10 and 0 at 10.5. The colour is stored at coverage 0 as well.
            const double coverage = std::clamp(radius - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0);
            world.setPixel(x, y, Host::PixelValue{static_cast<float>(std::round(coverage * 255.0)), 30, 90, 220});
        }
    }
}

} // namespace Orvyn::Testing
