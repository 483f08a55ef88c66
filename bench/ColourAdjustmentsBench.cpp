// QX Gamma, QX Contrast and QX Hue And Saturation: one full-frame colour
// pass each, rendered through smart render at 8 bits (the only depth the
// host hands them), with settings away from their defaults.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

QX_BENCH_EFFECT(Gamma_8bit, QX_PLUGIN_DIR, "QX Gamma", 8,
                [](Orvyn::Host::ParamModel &params) { params.setFloatSlider(1, 2.2); });
// And across the size sweep, as one effect beside the floor and the
// pass-through.
[[maybe_unused]] static const bool gammaSweep = Orvyn::Bench::registerSizeSweep(
    "Gamma_8bit", QX_PLUGIN_DIR, "QX Gamma", [](Orvyn::Host::ParamModel &params) { params.setFloatSlider(1, 2.2); });
QX_BENCH_EFFECT(Contrast_8bit, QX_PLUGIN_DIR, "QX Contrast", 8, [](Orvyn::Host::ParamModel &params) {
    params.setFloatSlider(1, 2.0);
    params.setFloatSlider(2, -20.0);
});
QX_BENCH_EFFECT(HueAndSaturation_8bit, QX_PLUGIN_DIR, "QX Hue And Saturation", 8,
                [](Orvyn::Host::ParamModel &params) {
                    params.setFloatSlider(1, 90.0);
                    params.setFloatSlider(2, 1.5);
                });
