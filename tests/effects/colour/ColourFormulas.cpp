/*
 * Pure functions of one colour that share no state. Each passes alpha through and leaves its
 * results unclamped, so a channel can reach the caller below 0 or above 1.
 */
#include "ColourFormulas.hpp"

#include <cmath>
#include <numbers>

namespace Orvyn::Testing {

namespace {

template <class Channel>
StraightColour eachChannel(const StraightColour &in, Channel &&channel)
{
    return {channel(in.red), channel(in.green), channel(in.blue), in.alpha};
}

} // namespace

StraightColour gammaModel(const StraightColour &in, double gamma)
{
    // std::pow(0, 0) is 1.
    return eachChannel(in, [gamma](double x) { return std::pow(x, gamma); });
}

StraightColour contrastModel(const StraightColour &in, double contrast, double brightness)
{
    // With contrast 2 and brightness -20, 0.75 becomes 0.25 * 2 + 0.5 - 0.2 = 0.8.
    return eachChannel(in, [&](double x) { return (x - 0.5) * contrast + 0.5 + brightness / 100.0; });
}

StraightColour hueSaturationModel(const StraightColour &in, double hue, double saturation)
{
    const double r = in.red;
    const double g = in.green;
    const double b = in.blue;
    auto saturate = [&](double red, double green, double blue) {
        // The weights sum to 1, so a grey is its own luminance and no saturation moves it.
        const double luminance = 0.2125 * red + 0.7154 * green + 0.0721 * blue;
        auto one = [&](double c) { return luminance + (c - luminance) * saturation; };
        return StraightColour{one(red), one(green), one(blue), in.alpha};
    };
    // No turn leaves the colour as it was, not as the YIQ round trip
    // (exact to four decimals only) would.
    if (std::fmod(hue, 360.0) == 0.0)
        return saturate(r, g, b);
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    double i = 0.595716 * r - 0.274453 * g - 0.321263 * b;
    // For white this row sums to 0.000215, not 0, so greys carry a trace of chroma and are turned
    // too, by under 0.0005 a channel.
    double q = 0.211456 * r - 0.522591 * g + 0.31135 * b;

    const double chroma = std::hypot(i, q);
    if (chroma > 0.0) {
        // Only the angle changes; chroma, the radius, is kept.
        const double angle = std::atan2(q, i) - std::fmod(hue, 360.0) * std::numbers::pi / 180.0;
        i = chroma * std::cos(angle);
        q = chroma * std::sin(angle);
    }

    return saturate(y + 0.9563 * i + 0.6210 * q, y - 0.2721 * i - 0.6474 * q, y - 1.1070 * i + 1.7046 * q);
}

} // namespace Orvyn::Testing
