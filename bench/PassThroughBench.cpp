// The pass-through test plug-ins: what the framework's render path costs
// with no effect work in it, at every depth the host hands out.
#include "EffectBench.hpp"

QX_BENCH_EFFECT(PassThrough_8bit, QX_TEST_PLUGIN_DIR, "QX Pass Through", 8);
QX_BENCH_EFFECT(PassThroughDeep_16bit, QX_TEST_PLUGIN_DIR, "QX Pass Through Deep", 16);
QX_BENCH_EFFECT(PassThroughSmart_8bit, QX_TEST_PLUGIN_DIR, "QX Pass Through Smart", 8);
QX_BENCH_EFFECT(PassThroughSmart_16bit, QX_TEST_PLUGIN_DIR, "QX Pass Through Smart", 16);
QX_BENCH_EFFECT(PassThroughSmart_32bit, QX_TEST_PLUGIN_DIR, "QX Pass Through Smart", 32);

// How the framework's cost grows with the frame: the 8-bit pass-through at
// every size of the sweep.
[[maybe_unused]] static const bool passThroughSweep =
    Orvyn::Bench::registerSizeSweep("PassThrough_8bit", QX_TEST_PLUGIN_DIR, "QX Pass Through");
