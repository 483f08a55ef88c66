// A colour as the parameter readers deliver it: four doubles in 0..1.
#pragma once

namespace Orvyn {

struct Color4 {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    double a = 1.0;

    // Opaque white until a reader fills it.
    constexpr Color4() = default;
    constexpr Color4(double red, double green, double blue, double alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    constexpr void set(double red, double green, double blue, double alpha)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }
};

} // namespace Orvyn
