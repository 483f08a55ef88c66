// QX Channel Shift (plain render, four reads per pixel with scaled and
// turned channels) and QX Skin Retouch (smart render; the default 9 x 9
// bilateral blur and the largest, 29 x 29, over a frame that is mostly
// skin-coloured where the sample has warm tones).
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

QX_BENCH_EFFECT(ChannelShift_8bit, QX_PLUGIN_DIR, "QX Channel Shift", 8, [](Orvyn::Host::ParamModel &params) {
    params.setAngle(2, 30 << 16);
    params.setFloatSlider(3, 12.0);
    params.setFloatSlider(5, 110.0);
    params.setFloatSlider(7, 90.0);
});
QX_BENCH_EFFECT(SkinRetouch_Blur9_8bit, QX_PLUGIN_DIR, "QX Skin Retouch", 8,
                [](Orvyn::Host::ParamModel &params) { params.setFloatSlider(2, 40.0); });
QX_BENCH_EFFECT(SkinRetouch_Blur30_8bit, QX_PLUGIN_DIR, "QX Skin Retouch", 8, [](Orvyn::Host::ParamModel &params) {
    params.setFloatSlider(1, 30.0);
    params.setFloatSlider(2, 40.0);
});
