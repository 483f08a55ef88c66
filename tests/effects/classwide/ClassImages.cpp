/*
 * Draws synthetic layers pixel by pixel, as input pictures whose contents follow from their size
 * alone. smoothPicture is the shared base: smoothLayer takes it with soft band edges, previewFrame
 * with sharp ones plus colour patches, and frameFadingToItsBorder then fades that result. The
 * other pictures are drawn independently, all in 8-bit ARGB. hideColourUnderAlphaZero instead
 * alters a world it is given, in place and in any format that hostScale covers.
 */
#include "ClassImages.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "OutputModel.hpp"

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

namespace {

// Opaque smooth colour across the picture, alpha falling to 0 over 4
// pixels into a hole, and a band across the lower part half covered: with
// sharp edges, or with edges `bandEdge` pixels wide.
std::unique_ptr<World> smoothPicture(int width, int height, double bandEdge)
{
    auto world = std::make_unique<World>(width, height, PF_PixelFormat_ARGB32);
    const double holeX = width * 0.3, holeY = height * 0.45, holeRadius = height * 0.2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Positions are taken at pixel centres, hence the added 0.5.
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            // 0 up to holeRadius from the hole's centre, 1 from 4 pixels further out.
            const double hole = std::clamp((std::hypot(x + 0.5 - holeX, y + 0.5 - holeY) - holeRadius) / 4.0, 0.0, 1.0);
            // How far inside the band, in pixels.
            const double inBand = std::min(y + 0.5 - 0.72 * height, 0.86 * height - (y + 0.5));
            // A soft edge is centred on the band's boundary: with bandEdge 4, alpha is full 2
            // pixels outside, 0.75 on the boundary and 0.5 from 2 pixels inside. The sharp case is
            // separate because it would divide by 0.
            const double band = bandEdge > 0 ? 1.0 - 0.5 * std::clamp(inBand / bandEdge + 0.5, 0.0, 1.0)
                                : v > 0.72 && v < 0.86 ? 0.5
                                                       : 1.0;
            // Colour is stored unmultiplied, so the hole keeps its gradient under alpha 0.
            world->setPixel(x, y,
                            PixelValue{float(std::round(255 * hole * band)), float(std::round(40 + 180 * u)),
                                       float(std::round(60 + 150 * v)), float(std::round(210 - 140 * u * v))});
        }
    return world;
}

} // namespace

std::unique_ptr<World> previewFrame(int width, int height)
{
    auto world = smoothPicture(width, height, 0.0);
    // Flat patches of black, the primaries, the secondaries and white along
    // the top, on whole 2 x 2 blocks: the channel extremes that colour
    // tables and curves treat at their ends.
    const PixelValue patches[] = {{255, 0, 0, 0},     {255, 255, 0, 0},   {255, 0, 255, 0},   {255, 0, 0, 255},
                                  {255, 255, 255, 0}, {255, 0, 255, 255}, {255, 255, 0, 255}, {255, 255, 255, 255}};
    // Halving and doubling in integers rounds down to an even width: 90 pixels give 11, then 10.
    // Frames under 16 pixels wide keep patches of 2 and lose the last ones.
    const int patchWidth = std::max(2, width / 8 / 2 * 2);
    for (int y = 0; y < std::min(height, 12); ++y)
        for (int x = 0; x < std::min(width, patchWidth * 8); ++x)
            world->setPixel(x, y, patches[x / patchWidth]);
    return world;
}

std::unique_ptr<World> frameFadingToItsBorder(int width, int height)
{
    // Only the alpha of the last 8 columns changes, from 7/8 of its value down to 0 in the last
    // one, so 255 becomes 223, then 191 and so on.
    auto world = previewFrame(width, height);
    constexpr int fade = 8;
    for (int y = 0; y < height; ++y)
        for (int x = std::max(0, width - fade); x < width; ++x) {
            PixelValue p = world->pixel(x, y);
            p.alpha = std::round(p.alpha * (width - 1 - x) / fade);
            world->setPixel(x, y, p);
        }
    return world;
}

std::unique_ptr<World> smoothLayer(int width, int height)
{
    return smoothPicture(width, height, 4.0);
}

std::unique_ptr<World> linedLayer(int width, int height)
{
    auto world = std::make_unique<World>(width, height, PF_PixelFormat_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool line = x % 7 == 3 || y % 9 == 4;
            // Strictly between the quarter lines: at width 40, x runs from 11 to 29.
            const bool field = x > width / 4 && x < width * 3 / 4 && y > height / 4 && y < height * 3 / 4;
            PixelValue p{};
            // Tested first, so the one-pixel lines also run across the field.
            if (border || line)
                p = PixelValue{255, 250, float(40 + (x * 200) / width), 30};
            else if (field)
                p = PixelValue{255, 30, float(80 + (y * 150) / height), 220};
            world->setPixel(x, y, p);
        }
    return world;
}

std::unique_ptr<World> framedLayer()
{
    constexpr int size = 24, top = 7, bottom = 6, left = 7, right = 6;
    auto world = std::make_unique<World>(size, size, PF_PixelFormat_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The centre is 11 x 11, from 7 to 17 both ways, one pixel nearer the right and bottom
            // edges.
            const bool centre = x >= left && x < size - right && y >= top && y < size - bottom;
            world->setPixel(x, y, centre ? PixelValue{255, 240, 230, 200} : PixelValue{255, 20, 30, 60});
        }
    return world;
}

void hideColourUnderAlphaZero(World &world, unsigned seed)
{
    // Numbers are drawn only for pixels at alpha 0, in row order and red, green, blue within a
    // pixel, so a seed repeats its result only on the same alpha pattern.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> bright(96, 255);
    // The draws are 8-bit steps, so other formats need them rescaled; from 96 up, none is black.
    const float scale = world.format() == PF_PixelFormat_ARGB32 ? 1.0f : 1.0f / 255 * float(hostScale(world.format()));
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            if (world.pixel(x, y).alpha == 0)
                world.setPixel(x, y, PixelValue{0, bright(random) * scale, bright(random) * scale, bright(random) * scale});
}

std::unique_ptr<World> complementTable()
{
    auto world = std::make_unique<World>(512, 512, PF_PixelFormat_ARGB32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // Tiles of 64 x 64 lie 8 to a row: red runs across a tile, green down it, blue from
            // tile to tile. Pixel (70, 130) is in tile 17 at (6, 2) and stores 231, 247, 186.
            const int tile = (y / 64) * 8 + x / 64;
            const double red = (x % 64) / 63.0, green = (y % 64) / 63.0, blue = tile / 63.0;
            world->setPixel(x, y,
                            PixelValue{255, float(std::round(255 * (1 - red))), float(std::round(255 * (1 - green))),
                                       float(std::round(255 * (1 - blue)))});
        }
    return world;
}

} // namespace Orvyn::Testing
