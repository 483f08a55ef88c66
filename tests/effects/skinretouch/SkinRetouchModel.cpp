/*
 * Predicts one output pixel at a time, so a test can compare a render with it. skinRetouchModel
 * reads the straight colour, measures how far its hue lies from a fixed skin hue, averages the
 * neighbourhood if it is near enough, and passes the result to toneSteps. Alpha is that of the
 * centre pixel throughout. Nothing is kept between calls; applySettings alone changes anything,
 * the host's parameters.
 */
#include "SkinRetouchModel.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

namespace {

double dotLuma(const Rgb &c)
{
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb clamped(const Rgb &c)
{
    return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0)};
}

Rgb screen(const Rgb &c)
{
    return {1 - (1 - c.r) * (1 - c.r), 1 - (1 - c.g) * (1 - c.g), 1 - (1 - c.b) * (1 - c.b)};
}

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double safeSqrt(double v)
{
    return std::sqrt(std::max(v, 0.0));
}

// Coordinates beyond the frame take the nearest edge pixel, so blur taps at a border repeat it.
StraightColour at(const Host::World &input, int x, int y)
{
    x = std::clamp(x, 0, input.width() - 1);
    y = std::clamp(y, 0, input.height() - 1);
    return straightFromHost(input.pixel(x, y), input.format());
}

} // namespace

void applySettings(Host::ParamModel &params, const SkinRetouchSettings &s)
{
    params.setFloatSlider(1, s.blur);
    params.setFloatSlider(2, s.range * 100);
    params.setFloatSlider(3, s.whiten * 100);
    params.setFloatSlider(4, s.redden * 100);
    params.setFloatSlider(5, s.pinking * 100);
}

Rgb toneSteps(Rgb c, const SkinRetouchSettings &s)
{
    if (s.whiten != 0)
        c = clamped(mix(c, screen(c), s.whiten * dotLuma(c)));
    if (s.redden != 0) {
        const Rgb red = mix(c, screen(c), 0.2 * s.redden);
        const double l = dotLuma(red);
        // A factor above 1 pushes channels away from grey and can leave 0..1: at redden 1, a
        // channel of 0 with luma 0.3 becomes -0.3. Hence safeSqrt below and the clamp at the end.
        const Rgb t3 = mix(Rgb{l, l, l}, red, 1 + s.redden);
        const Rgb t4 = mix(Rgb{t3.r, t3.g, t3.g}, t3, 0.5);
        const double t5 = dotLuma(t4);
        const Rgb roots{safeSqrt(t4.r), safeSqrt(t4.g), safeSqrt(t4.b)};
        c = clamped(mix(t3, mix(t4, roots, t5), s.redden * t5));
    }
    if (s.pinking != 0) {
        // Each pair of factors sums to 1, so 0 and 1 stay put and only values between rise: red
        // 0.25 becomes 0.3525.
        const Rgb pink{std::sqrt(c.r) * 0.41 + 0.59 * c.r, std::sqrt(c.g) * 0.568 + 0.432 * c.g,
                       std::sqrt(c.b) * 0.7640001 + 0.2359999 * c.b};
        c = clamped(mix(c, pink, s.pinking * dotLuma(c)));
    }
    return c;
}

double hueOf(const Rgb &c)
{
    const double mx = std::max({c.r, c.g, c.b});
    const double mn = std::min({c.r, c.g, c.b});
    const double d = mx - mn;
    // Greys have no hue; 0 stands in and avoids dividing by zero.
    if (d <= 0)
        return 0;
    double h;
    if (mx == c.r)
        h = (c.g - c.b) / d;
    else if (mx == c.g)
        h = 2 + (c.b - c.r) / d;
    else
        h = 4 + (c.r - c.g) / d;
    h /= 6;
    return h < 0 ? h + 1 : h;
}

StraightColour skinRetouchModel(const Host::World &input, const SkinRetouchSettings &s, int x, int y, int divisor)
{
    const StraightColour centre = at(input, x, y);
    Rgb c{centre.red, centre.green, centre.blue};

    // Hue is a circle, so the shorter way round counts: 0.95 gives 0.90, then -0.10.
    double dist = hueOf(c) - 0.05;
    if (dist > 0.5)
        dist -= 1;
    if (dist < -0.5)
        dist += 1;
    // Only a gate: any weight above 0 takes the whole average. At range 0 it is 0 for every hue.
    const double skin = 1 - smoothstep(s.range - 0.01, s.range, std::fabs(dist) / 0.5);

    const int n = static_cast<int>(std::min(s.blur, 30.0));
    if (skin > 0 && n > 0) {
        // The full render's reach in full-size pixels; a preview takes the
        // neighbours that lie within it, weighed at their full-size
        // distance.
        const int k = (n - 1) / 2 / divisor;
        // Blur 9 at divisor 3 gives k = 4 / 3 = 1, a tap weighed at distance 3.
        const auto spatial = [divisor](int i) {
            const double distance = double(i) * divisor;
            return 0.39894 * std::exp(-0.5 * distance * distance / 100.0) / 10.0;
        };
        const double bZ = 1.0 / (0.39894 / 0.1);
        Rgb sum;
        double z = 0;
        for (int i = -k; i <= k; ++i) {
            for (int j = -k; j <= k; ++j) {
                const StraightColour nb = at(input, x + i, y + j);
                const double dr = nb.red - c.r, dg = nb.green - c.g, db = nb.blue - c.b;
                const double range = 0.39894 * std::exp(-0.5 * (dr * dr + dg * dg + db * db) / 0.01) / 0.1;
                const double f = range * bZ * spatial(j) * spatial(i) * nb.alpha;
                z += f;
                sum.r += f * nb.red;
                sum.g += f * nb.green;
                sum.b += f * nb.blue;
            }
        }
        // If all neighbours are transparent, the centre keeps its colour.
        if (z > 0)
            c = {sum.r / z, sum.g / z, sum.b / z};
    }
    const Rgb toned = toneSteps(c, s);
    return {toned.r, toned.g, toned.b, centre.alpha};
}

} // namespace Orvyn::Testing
