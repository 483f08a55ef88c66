/*
 * Computes the expected blur pixel by pixel, plus repeatable input images for it. One half-kernel
 * of weights serves both passes, which run one after the other through a float image.
 */
#include "BlurReference.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace Orvyn::testing {

// Sigma must not be zero, or tap 0 becomes 0/0. Sigma 1 with radius 1 gives 1 and 0.6065, sum
// 2.2131, so 0.4519 and 0.2741.
std::vector<double> referenceWeights(double sigma, int radius)
{
    std::vector<double> weights(static_cast<std::size_t>(radius) + 1);
    double sum = 0.0;
    for (int i = 0; i <= radius; ++i) {
        weights[i] = std::exp(-double(i) * i / (2.0 * sigma * sigma));
        // Taps other than the centre are read on both sides, so they count twice.
        sum += i == 0 ? weights[i] : 2.0 * weights[i];
    }
    for (double &w : weights)
        w /= sum;
    return weights;
}

FloatImage referenceBlur(const FloatImage &source, double sigma, int radius)
{
    const std::vector<double> w = referenceWeights(sigma, radius);
    const auto pass = [&](const FloatImage &in, bool vertical) {
        FloatImage out(in.width, in.height);
        for (int y = 0; y < in.height; ++y) {
            for (int x = 0; x < in.width; ++x) {
                std::array<double, 4> sum{};
                for (int i = -radius; i <= radius; ++i) {
                    // Clamping repeats the edge texel: x = 0 with i = -2 reads column 0.
                    const int sx = vertical ? x : std::clamp(x + i, 0, in.width - 1);
                    const int sy = vertical ? std::clamp(y + i, 0, in.height - 1) : y;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += w[std::abs(i)] * in.at(sx, sy)[c];
                }
                for (int c = 0; c < 4; ++c)
                    out.at(x, y)[c] = static_cast<float>(sum[c]);
            }
        }
        return out;
    };
    return pass(pass(source, true), false);
}

FloatImage randomImage(int width, int height, unsigned seed)
{
    // A fixed seed repeats the same image on each run with the same standard library.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    FloatImage image(width, height);
    for (auto &texel : image.texels)
        for (float &c : texel)
            c = channel(random);
    return image;
}

} // namespace Orvyn::testing
