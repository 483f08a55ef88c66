#include "framework/blur/GaussianKernel.hpp"

#include <cmath>

namespace Orvyn {
namespace {

// The constant of the rule and of the weights, as the sources have always
// written it (2 pi to eight digits).
constexpr double kTwoPi = 6.2831853;
// The weight, relative to the whole kernel, at which the reach ends.
constexpr float kCutOff = 0.00390625f; // 1/256

} // namespace

BlurRadius blurRadius(double sigma)
{
    // Half away from zero, as the rule has always rounded (not to even).
    double rounded = std::round(static_cast<double>(static_cast<float>(sigma)));
    if (!(rounded >= 0.0)) // negative, or not a number
        rounded = 0.0;
    if (rounded > kMaxBlurSigma)
        rounded = kMaxBlurSigma;

    BlurRadius result;
    result.roundedSigma = rounded;
    if (rounded < 1.0)
        return result;

    const auto s = static_cast<float>(rounded);
    const float peak = std::sqrt(static_cast<float>(kTwoPi) * s * s) * kCutOff;
    const auto reach = static_cast<int>(std::floor(std::sqrt(-2.0f * s * s * std::log(peak))));
    result.radius = reach + reach % 2;
    return result;
}

BlurRadius scaledBlurRadius(double sigma, double scale)
{
    BlurRadius result = blurRadius(sigma);
    if (!(scale > 0.0 && scale < 1.0))
        return result;
    result.roundedSigma *= scale;
    // Up to a whole texel (a product a hair above a whole number is that
    // number): the blur's outline reaches no less far than the full one's.
    result.radius = static_cast<int>(std::ceil(result.radius * scale - 1e-9));
    return result;
}

std::vector<float> gaussianTaps(double roundedSigma, int radius)
{
    if (radius <= 0 || !(roundedSigma > 0.0))
        return {};
    std::vector<float> taps(static_cast<std::size_t>(radius) + 1);
    const double scale = 1.0 / std::sqrt(kTwoPi * roundedSigma * roundedSigma);
    for (int i = 0; i <= radius; ++i)
        taps[i] = static_cast<float>(std::exp(-double(i) * i / (2.0 * roundedSigma * roundedSigma)) * scale);
    return taps;
}

std::vector<float> gaussianWeights(double roundedSigma, int radius)
{
    std::vector<float> weights = gaussianTaps(roundedSigma, radius);
    if (weights.empty())
        return {1.0f};
    double sum = weights[0];
    for (int i = 1; i <= radius; ++i)
        sum += 2.0 * weights[i];
    for (float &w : weights)
        w = static_cast<float>(w / sum);
    return weights;
}

GaussianKernel mergeTapPairs(std::span<const float> weights)
{
    GaussianKernel kernel;
    if (weights.empty())
        return kernel;
    kernel.centre = weights[0];
    // An odd reach (a scaled blur's) pairs its last tap with nothing: that
    // pair reads the tap alone.
    const std::size_t pairs = weights.size() / 2;
    kernel.pairs.reserve(pairs);
    for (std::size_t j = 0; j < pairs; ++j) {
        const float nearTap = weights[2 * j + 1];
        const float farTap = 2 * j + 2 < weights.size() ? weights[2 * j + 2] : 0.0f;
        KernelPair pair;
        pair.weight = nearTap + farTap;
        const auto nearOffset = static_cast<float>(2 * j + 1);
        const auto farOffset = static_cast<float>(2 * j + 2);
        // Both taps zero (a kernel of nothing): any offset reads nothing.
        pair.offset = pair.weight > 0.0f ? (nearOffset * nearTap + farOffset * farTap) / pair.weight : nearOffset;
        kernel.pairs.push_back(pair);
    }
    return kernel;
}

GaussianKernel gaussianKernel(const BlurRadius &radius)
{
    return mergeTapPairs(gaussianWeights(radius.roundedSigma, radius.radius));
}

} // namespace Orvyn
