#include "effects/filters/transitionpack/WiggleNoise.hpp"

#include "effects/filters/transitionpack/PiDigits.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::TransitionPack {

int clampDigitCount(int n)
{
    return std::clamp(n, 1, 9);
}

std::uint32_t digitNoise(std::uint32_t seed, int digitCount)
{
    const std::string_view digits = piDigits();
    if (digitCount <= 0 || static_cast<std::size_t>(digitCount) > digits.size())
        return 0;
    // In 64 bits: seed + count must not wrap around for the largest seeds.
    const std::uint64_t end = std::uint64_t{seed} + static_cast<std::uint64_t>(digitCount);
    const std::size_t start = end <= digits.size() ? seed : 0;
    std::uint32_t value = 0;
    for (int i = 0; i < digitCount; ++i)
        value = value * 10 + static_cast<std::uint32_t>(digits[start + static_cast<std::size_t>(i)] - '0');
    return value;
}

std::array<double, 2> wiggleValues(std::uint32_t index, int count, double amplitude)
{
    constexpr int kDigits = 6;
    constexpr double kRadiansPerDegree = 0.017453292519943;
    std::array<double, 2> values{};
    for (int i = 0; i < count && i < 2; ++i) {
        const std::uint32_t k = index * static_cast<std::uint32_t>(count) + static_cast<std::uint32_t>(i);
        // The sine of k degrees picks the seed; a negative one wraps to a
        // seed beyond the table, which reads from its start.
        const auto seed = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::sin(k * kRadiansPerDegree) * 10000.0));
        values[static_cast<std::size_t>(i)] = (digitNoise(seed, kDigits) / 1e6 - 0.5) * 2.0 * amplitude;
    }
    return values;
}

std::array<double, 2> wiggle(double time, int count, double amplitude, double rate)
{
    const double x = time * rate;
    // Far beyond any composition's length: no step to speak of.
    if (!(std::fabs(x) < 9e18))
        return {};
    const double whole = std::floor(x);
    const double frac = x - whole;
    // The step index wraps like unsigned arithmetic, before 0 too.
    const auto n = static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
    const std::array<double, 2> here = wiggleValues(n, count, amplitude);
    if (std::fabs(frac) <= 1e-12)
        return here;
    const std::array<double, 2> next = wiggleValues(n + 1, count, amplitude);
    return {(1 - frac) * here[0] + frac * next[0], (1 - frac) * here[1] + frac * next[1]};
}

} // namespace Orvyn::TransitionPack
