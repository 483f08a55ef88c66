// A CPU image of four doubles per pixel, for effect models computed on the
// CPU: straight or premultiplied red, green, blue, alpha in 0..1.
#pragma once

#include <cstddef>
#include <vector>

namespace Orvyn::Testing {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    Rgba &at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba &at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace Orvyn::Testing
