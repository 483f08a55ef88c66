// QX Linear Wipe halfway through, at an angle, for the soft ramp and for the
// costliest shape band (circles, which measure a second axis per pixel).
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

namespace {

void halfwayAtAnAngle(Orvyn::Host::ParamModel &params, A_long featherType)
{
    params.setFixedSlider(1, 50 << 16); // Progress
    params.setAngle(2, 30 << 16);       // Angle
    params.setSlider(3, 400);           // Feather
    params.setPopup(4, featherType);    // Feather Type
    params.setSlider(5, 24);            // Shape Size
}

} // namespace

QX_BENCH_EFFECT(LinearWipeAlpha_8bit, QX_PLUGIN_DIR, "QX Linear Wipe", 8,
                [](Orvyn::Host::ParamModel &params) { halfwayAtAnAngle(params, 1); });
QX_BENCH_EFFECT(LinearWipeCircles_8bit, QX_PLUGIN_DIR, "QX Linear Wipe", 8,
                [](Orvyn::Host::ParamModel &params) { halfwayAtAnAngle(params, 4); });
