// QX Chroma Key at 1920 x 1080, 8 bits (the only depth it takes): one pass
// of five input reads per pixel, at the defaults (a green key) and with a
// wide key whose ramps cover most of the frame's colours.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

QX_BENCH_EFFECT(ChromaKey_8bit_Defaults, QX_PLUGIN_DIR, "QX Chroma Key", 8);
QX_BENCH_EFFECT(ChromaKey_8bit_Wide, QX_PLUGIN_DIR, "QX Chroma Key", 8, [](Orvyn::Host::ParamModel &params) {
    params.setFloatSlider(2, 150.0);
    params.setFloatSlider(3, 300.0);
    params.setFloatSlider(4, 400.0);
});
