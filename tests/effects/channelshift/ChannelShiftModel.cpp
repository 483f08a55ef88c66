/*
 * Computes the expected colour of one output pixel on the CPU. channelShiftModel asks
 * orderDirections for each channel's direction, then makes one wrapped bilinear read per channel,
 * keeps only that channel of it and applies the lightness. The reads are summed premultiplied and
 * divided by the summed alpha, so pixels of alpha 0 add no colour.
 */
#include "ChannelShiftModel.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace Orvyn::Testing {

std::array<int, 3> orderDirections(int order)
{
    // The first channel the name lists moves by -1, the second stays, the
    // third moves by +1 (the offset at which it is read).
    static const char *const kNames[] = {"RGB", "RBG", "GRB", "GBR", "BRG", "BGR"};
    // An order outside 0..5 moves all three channels together by +1.
    if (order < 0 || order > 5)
        return {1, 1, 1};
    const std::string name = kNames[order];
    std::array<int, 3> directions{};
    const int step[3] = {-1, 0, 1};
    for (int position = 0; position < 3; ++position)
        directions[std::string("RGB").find(name[position])] = step[position];
    return directions;
}

namespace {

struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

Premultiplied texel(const Host::World &input, int x, int y)
{
    const int w = input.width(), h = input.height();
    // The remainder of a negative number is negative in C++, hence the second step: -1 in a width
    // of 24 becomes 23.
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
    const StraightColour c = straightFromHost(input.pixel(x, y), input.format());
    return {c.red * c.alpha, c.green * c.alpha, c.blue * c.alpha, c.alpha};
}

// Straight colour at pixel position (px, py), pixel centres at .5.
StraightColour readWrapped(const Host::World &input, double px, double py)
{
    // A position on a pixel centre gives fraction 0 and reads that texel unmixed; 12.0 mixes
    // pixels 11 and 12 equally.
    const double tx = px - 0.5, ty = py - 0.5;
    const double bx = std::floor(tx), by = std::floor(ty);
    const double fx = tx - bx, fy = ty - by;
    const int x = static_cast<int>(bx), y = static_cast<int>(by);
    Premultiplied sum;
    const auto add = [&](int dx, int dy, double weight) {
        const Premultiplied t = texel(input, x + dx, y + dy);
        sum.r += weight * t.r;
        sum.g += weight * t.g;
        sum.b += weight * t.b;
        sum.a += weight * t.a;
    };
    add(0, 0, (1 - fx) * (1 - fy));
    add(1, 0, fx * (1 - fy));
    add(0, 1, (1 - fx) * fy);
    add(1, 1, fx * fy);
    // Nothing but transparent texels were read; dividing by their alpha would give NaN.
    if (sum.a <= 0)
        return {};
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
}

double lighten(double value, double amount)
{
    // 0.5 becomes 0.7 at amount 0.4 and 0.3 at -0.4.
    return amount >= 0 ? value + (1 - value) * amount : value * (1 + amount);
}

} // namespace

StraightColour channelShiftModel(const Host::World &input, const ChannelShiftSettings &s, int x, int y)
{
    const std::array<int, 3> directions = orderDirections(s.order);
    const double radians = s.angleDegrees * std::numbers::pi / 180.0;
    const double cx = input.width() * 0.5, cy = input.height() * 0.5;
    const double px = x + 0.5, py = y + 0.5;
    double rgb[3];
    for (int k = 0; k < 3; ++k) {
        const double offset = directions[k] * s.distance;
        const double ox = offset * std::cos(radians), oy = offset * std::sin(radians);
        // Scale 0 has no inverse; 0 makes every pixel read the centre plus the offset.
        const double inverse = s.scale[k] != 0 ? 1.0 / s.scale[k] : 0.0;
        const StraightColour read = readWrapped(input, inverse * (px - cx) + cx + ox, inverse * (py - cy) + cy + oy);
        const double value = k == 0 ? read.red : k == 1 ? read.green : read.blue;
        rgb[k] = lighten(value, s.lightness[k]);
    }
    const StraightColour own = straightFromHost(input.pixel(x, y), input.format());
    return {rgb[0], rgb[1], rgb[2], own.alpha};
}

} // namespace Orvyn::Testing
