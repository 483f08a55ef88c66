// QX Signal Glitch, both looks at 8, 16 and 32 bits per channel (the one
// effect here that renders float worlds). Both do the same work at any
// time, so the frame is rendered at time 0.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

namespace {

void badTv(Orvyn::Host::ParamModel &params)
{
    params.setPopup(1, 2);
}

} // namespace

QX_BENCH_EFFECT(SignalGlitch_Block_8bit, QX_PLUGIN_DIR, "QX Signal Glitch", 8);
QX_BENCH_EFFECT(SignalGlitch_Block_16bit, QX_PLUGIN_DIR, "QX Signal Glitch", 16);
QX_BENCH_EFFECT(SignalGlitch_Block_32bit, QX_PLUGIN_DIR, "QX Signal Glitch", 32);
QX_BENCH_EFFECT(SignalGlitch_BadTv_8bit, QX_PLUGIN_DIR, "QX Signal Glitch", 8, badTv);
QX_BENCH_EFFECT(SignalGlitch_BadTv_16bit, QX_PLUGIN_DIR, "QX Signal Glitch", 16, badTv);
QX_BENCH_EFFECT(SignalGlitch_BadTv_32bit, QX_PLUGIN_DIR, "QX Signal Glitch", 32, badTv);
