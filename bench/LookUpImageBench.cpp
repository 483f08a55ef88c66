// QX Look Up Image at 1920 x 1080, 8 bits (the only depth it takes): through
// an 8x8 table (a 512 x 512 layer, uploaded on every frame as a host would
// hand it) at part intensity, and with no table, where the pass only
// carries the input through.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"
#include "host/World.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kLookUpLayer = 2;
constexpr PF_ParamIndex kIntensity = 3;

// A warm grade: red lifted, blue pulled down, a little contrast; tile n of
// 64 x 64 pixels holds blue n / 63, red across it and green down it.
Host::World &warmTable()
{
    static const std::unique_ptr<Host::World> table = [] {
        auto world = std::make_unique<Host::World>(512, 512, PF_PixelFormat_ARGB32);
        auto byte = [](double v) { return static_cast<float>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
        // An S-curve: darker below the middle, lighter above it.
        auto contrast = [](double v) { return v - 0.075 * std::sin(2.0 * 3.14159265358979 * v); };
        for (int n = 0; n < 64; ++n)
            for (int j = 0; j < 64; ++j)
                for (int i = 0; i < 64; ++i) {
                    const double r = i / 63.0, g = j / 63.0, b = n / 63.0;
                    world->setPixel((n % 8) * 64 + i, (n / 8) * 64 + j,
                                    Host::PixelValue{255.0f, byte(contrast(std::pow(r, 0.85))), byte(contrast(g)),
                                                     byte(contrast(std::pow(b, 1.2)))});
                }
        return world;
    }();
    return *table;
}

} // namespace
} // namespace Orvyn::Bench

QX_BENCH_EFFECT(LookUpImage_8bit_8x8, QX_PLUGIN_DIR, "QX Look Up Image", 8, [](Orvyn::Host::ParamModel &params) {
    params.setLayerImage(Orvyn::Bench::kLookUpLayer, Orvyn::Bench::warmTable());
    params.setFloatSlider(Orvyn::Bench::kIntensity, 80.0);
});
QX_BENCH_EFFECT(LookUpImage_8bit_NoTable, QX_PLUGIN_DIR, "QX Look Up Image", 8,
                [](Orvyn::Host::ParamModel &params) {
                    params.setLayer(Orvyn::Bench::kLookUpLayer, Orvyn::Host::LayerChoice::None);
                });
