// The blur as a CPU computes it from its definition, to hold the GPU
// passes against: a separable Gaussian whose weights exp(-i^2 / 2 sigma^2)
// are normalised over -R..R, reading clamped indices at the image's edges.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace Orvyn::testing {

// RGBA floats, row 0 first.
struct FloatImage {
    int width = 0;
    int height = 0;
    std::vector<std::array<float, 4>> texels;

    FloatImage(int w, int h) : width(w), height(h), texels(static_cast<std::size_t>(w) * h) {}
    std::array<float, 4> &at(int x, int y) { return texels[static_cast<std::size_t>(y) * width + x]; }
    const std::array<float, 4> &at(int x, int y) const { return texels[static_cast<std::size_t>(y) * width + x]; }
};

// w(0) .. w(radius), normalised so that w(0) + 2 (w(1) + ... + w(R)) = 1.
std::vector<double> referenceWeights(double sigma, int radius);

// Columns first, then rows, in double; each channel on its own.
FloatImage referenceBlur(const FloatImage &source, double sigma, int radius);

// Random channels in 0..1.
FloatImage randomImage(int width, int height, unsigned seed);

} // namespace Orvyn::testing
