// QX Half Tone (five dot lookups per pixel, turned grid), QX Engrave Lines
// (six line layers) and QX Brickwork (one brick relief), each one
// full-frame pass.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

QX_BENCH_EFFECT(HalfTone_8bit, QX_PLUGIN_DIR, "QX Half Tone", 8,
                [](Orvyn::Host::ParamModel &params) { params.setAngle(2, 30 << 16); });
QX_BENCH_EFFECT(EngraveLines_8bit, QX_PLUGIN_DIR, "QX Engrave Lines", 8);
QX_BENCH_EFFECT(Brickwork_8bit, QX_PLUGIN_DIR, "QX Brickwork", 8);
