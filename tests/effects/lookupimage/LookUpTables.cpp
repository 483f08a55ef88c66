#include "LookUpTables.hpp"

#include "ImageSampling.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

StraightColour identityMap(double r, double g, double b)
{
    return {r, g, b, 1.0};
}

StraightColour invertMap(double r, double g, double b)
{
    return {1.0 - r, 1.0 - g, 1.0 - b, 1.0};
}

StraightColour curveMap(double r, double g, double b)
{
    return {g * g, 1.0 - b, 0.25 + 0.5 * r * (1.0 - g), 1.0};
}

std::unique_ptr<World> makeTable(const TableShape &shape, ColourMap map, float alpha)
{
    const int tile = shape.levels + 1;
    auto table = std::make_unique<World>(shape.size(), shape.size(), PF_PixelFormat_ARGB32);
    auto byte = [](double v) { return static_cast<float>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (int n = 0; n <= shape.levels; ++n) {
        const int left = (n % shape.tilesPerRow) * tile;
        const int top = (n / shape.tilesPerRow) * tile;
        for (int j = 0; j < tile; ++j)
            for (int i = 0; i < tile; ++i) {
                const StraightColour c = map(double(i) / shape.levels, double(j) / shape.levels,
                                             double(n) / shape.levels);
                table->setPixel(left + i, top + j, PixelValue{alpha, byte(c.red), byte(c.green), byte(c.blue)});
            }
    }
    return table;
}

namespace {

// `table` holds premultiplied colour: its texels are mixed so, and the
// mix divided by its alpha (black where all is transparent).
StraightColour lookUp(const RgbaImage &table, const TableShape &shape, const StraightColour &in, double intensity,
                      int divisor)
{
    const double perRow = shape.tilesPerRow;
    // Across the tile in `place` (its column or row), from the centre of the
    // first texel wholly inside it to that of the last, in texel
    // coordinates (centres on whole numbers). In a preview a texel stands
    // for `divisor` full-size pixels, and the full-size side is the whole
    // number of tiles the texels reach into.
    auto across = [perRow, divisor](double place, int size, double level) {
        const double fullSize = divisor > 1 ? std::ceil(double(size) * divisor / perRow) * perRow : size;
        const double tile = fullSize / perRow;
        const double first = std::ceil(place * tile / divisor - 1e-9) + 0.5;
        const double last = std::floor((place + 1.0) * tile / divisor + 1e-9) - 0.5;
        return first + (last - first) * level - 0.5;
    };
    auto read = [&](double tile) {
        const double row = std::floor(tile / perRow);
        const double column = tile - row * perRow;
        return bilinear(table, across(column, table.width, in.red), across(row, table.height, in.green));
    };
    const double blue = in.blue * shape.levels;
    const Rgba mixed = mix(read(std::floor(blue)), read(std::ceil(blue)), blue - std::floor(blue));
    const Rgba mapped = mixed.a > 0.0 ? Rgba{mixed.r / mixed.a, mixed.g / mixed.a, mixed.b / mixed.a, mixed.a} : Rgba{};
    auto toward = [intensity](double a, double b) { return a + (b - a) * intensity; };
    return {toward(in.red, mapped.r), toward(in.green, mapped.g), toward(in.blue, mapped.b), in.alpha};
}

} // namespace

PixelModel lookUpModel(const World &table, const TableShape &shape, double intensity, int divisor)
{
    RgbaImage premultiplied = straightImage(table);
    for (Rgba &p : premultiplied.pixels)
        p = Rgba{p.r * p.a, p.g * p.a, p.b * p.a, p.a};
    auto colours = std::make_shared<const RgbaImage>(std::move(premultiplied));
    return [colours, shape, intensity, divisor](const StraightColour &in, int, int) {
        return lookUp(*colours, shape, in, intensity, divisor);
    };
}

} // namespace Orvyn::Testing
