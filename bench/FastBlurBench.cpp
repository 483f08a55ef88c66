// QX Fast Blur at 1920 x 1080, 8 bits: "Blur Amount" 10 and 60 at each
// "Blur Strength". Beside each case, on the same frame, what a user might
// write instead: a plain separable Gaussian on the CPU, one thread, at the
// sigma the effect reaches in output pixels (amount x factor), with the
// usual 3-sigma radius, clamped edges and every channel in float.
//
// The effect's time covers the whole command (upload, passes, read-back);
// the CPU reference times the two passes and the 8-bit result only, its
// frame already in memory as floats.
#include "EffectBench.hpp"
#include "FrameCounters.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kStrength = 1;
constexpr PF_ParamIndex kAmount = 2;

// The frame's channels as floats, host order, row after row.
std::vector<float> frameAsFloats()
{
    const Host::World &frame = benchmarkFrame(PF_PixelFormat_ARGB32);
    std::vector<float> pixels;
    pixels.reserve(static_cast<std::size_t>(frame.width()) * frame.height() * 4);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Host::PixelValue p = frame.pixel(x, y);
            pixels.insert(pixels.end(), {p.alpha, p.red, p.green, p.blue});
        }
    }
    return pixels;
}

class CpuGaussian {
public:
    explicit CpuGaussian(double sigma) : radius_(static_cast<int>(std::ceil(3.0 * sigma)))
    {
        weights_.resize(static_cast<std::size_t>(radius_) + 1);
        double total = 0.0;
        for (int i = 0; i <= radius_; ++i) {
            weights_[i] = static_cast<float>(std::exp(-double(i) * i / (2.0 * sigma * sigma)));
            total += i == 0 ? weights_[i] : 2.0 * weights_[i];
        }
        for (float &w : weights_)
            w = static_cast<float>(w / total);
    }

    // Along the rows into `between`, then down the columns into `out`.
    void run(const std::vector<float> &in, std::vector<float> &between, std::vector<std::uint8_t> &out,
             int width, int height) const
    {
        for (int y = 0; y < height; ++y) {
            const float *row = &in[static_cast<std::size_t>(y) * width * 4];
            float *target = &between[static_cast<std::size_t>(y) * width * 4];
            for (int x = 0; x < width; ++x) {
                std::array<float, 4> sum{};
                for (int k = -radius_; k <= radius_; ++k) {
                    const float w = weights_[std::abs(k)];
                    const float *texel = row + std::clamp(x + k, 0, width - 1) * 4;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += w * texel[c];
                }
                std::copy(sum.begin(), sum.end(), target + x * 4);
            }
        }
        std::vector<float> accumulated(static_cast<std::size_t>(width) * 4);
        for (int y = 0; y < height; ++y) {
            std::fill(accumulated.begin(), accumulated.end(), 0.0f);
            for (int k = -radius_; k <= radius_; ++k) {
                const float w = weights_[std::abs(k)];
                const float *row = &between[static_cast<std::size_t>(std::clamp(y + k, 0, height - 1)) * width * 4];
                for (std::size_t i = 0; i < accumulated.size(); ++i)
                    accumulated[i] += w * row[i];
            }
            std::uint8_t *target = &out[static_cast<std::size_t>(y) * width * 4];
            for (std::size_t i = 0; i < accumulated.size(); ++i)
                target[i] = static_cast<std::uint8_t>(std::clamp(accumulated[i] + 0.5f, 0.0f, 255.0f));
        }
    }

private:
    int radius_;
    std::vector<float> weights_;
};

void cpuReference(benchmark::State &state, double sigma)
{
    static const std::vector<float> frame = frameAsFloats();
    std::vector<float> between(frame.size());
    std::vector<std::uint8_t> out(frame.size());
    const CpuGaussian gaussian(sigma);
    const FrameClock clock;
    for (auto _ : state) {
        gaussian.run(frame, between, out, kFrameWidth, kFrameHeight);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    clock.report(state, kFrameWidth, kFrameHeight);
}

bool registerCases()
{
    for (const int amount : {10, 60}) {
        for (int factor = 1; factor <= 4; ++factor) {
            const std::string suffix = std::to_string(factor) + "x_amount" + std::to_string(amount);
            registerEffectCase("FastBlur_8bit_" + suffix, QX_PLUGIN_DIR, "QX Fast Blur", 8,
                               [factor, amount](Host::ParamModel &params) {
                                   params.setPopup(kStrength, factor);
                                   params.setSlider(kAmount, amount);
                               });
            const double sigma = double(amount) * factor;
            benchmark::RegisterBenchmark(("FastBlur_CpuGaussian_" + suffix + "_sigma" +
                                          std::to_string(static_cast<int>(sigma)))
                                             .c_str(),
                                         [sigma](benchmark::State &state) { cpuReference(state, sigma); })
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}

[[maybe_unused]] const bool registered = registerCases();

} // namespace
} // namespace Orvyn::Bench
