#include "LookUpTables.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

std::unique_ptr<World> makeTable(const TableShape &shape, const ColourMap &map, float alpha)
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

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb texel(const World &table, int x, int y)
{
    x = std::clamp(x, 0, table.width() - 1);
    y = std::clamp(y, 0, table.height() - 1);
    const PixelValue p = table.pixel(x, y);
    return {p.red / 255.0, p.green / 255.0, p.blue / 255.0};
}

// GL's linear filter at normalised (s, t), texel centres at (i + 0.5) / N.
Rgb bilinear(const World &table, double s, double t)
{
    const double x = s * table.width() - 0.5;
    const double y = t * table.height() - 0.5;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    auto lerp = [](const Rgb &a, const Rgb &b, double f) {
        return Rgb{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
    };
    return lerp(lerp(texel(table, x0, y0), texel(table, x0 + 1, y0), fx),
                lerp(texel(table, x0, y0 + 1), texel(table, x0 + 1, y0 + 1), fx), fy);
}

} // namespace

StraightColour lookUp(const World &table, const TableShape &shape, const StraightColour &in, double intensity)
{
    const double perRow = shape.tilesPerRow;
    const double image = shape.size();
    auto read = [&](double tile) {
        const double row = std::floor(tile / perRow);
        const double column = tile - row * perRow;
        const double inset = 0.5 / image;
        const double span = 1.0 / perRow - 1.0 / image;
        return bilinear(table, column / perRow + inset + span * in.red, row / perRow + inset + span * in.green);
    };
    const double blue = in.blue * shape.levels;
    const Rgb below = read(std::floor(blue));
    const Rgb above = read(std::ceil(blue));
    const double f = blue - std::floor(blue);
    const Rgb mapped{below.r + (above.r - below.r) * f, below.g + (above.g - below.g) * f,
                     below.b + (above.b - below.b) * f};
    auto mix = [intensity](double a, double b) { return a + (b - a) * intensity; };
    return {mix(in.red, mapped.r), mix(in.green, mapped.g), mix(in.blue, mapped.b), in.alpha};
}

} // namespace Orvyn::Testing
