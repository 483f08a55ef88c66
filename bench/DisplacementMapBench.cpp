// QX Displacement Map with the pattern map (25 cells weighed per pixel) and
// with a layer map, both moving, turning and splitting the channels.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

namespace {

void displaceEverything(Orvyn::Host::ParamModel &params)
{
    params.setFloatSlider(9, 40.0);   // Blur
    params.setFloatSlider(10, 50.0);  // Position Random X
    params.setFloatSlider(11, 50.0);  // Position Random Y
    params.setFloatSlider(25, 5.0);   // Translate X
    params.setFloatSlider(26, 3.0);   // Translate Y
    params.setFloatSlider(27, 50.0);  // Center X
    params.setFloatSlider(28, 50.0);  // Center Y
    params.setAngle(31, 10 << 16);    // Rotation
    params.setFloatSlider(34, 30.0);  // Chromatic Aberration
}

} // namespace

QX_BENCH_EFFECT(DisplacementMapPattern_8bit, QX_PLUGIN_DIR, "QX Displacement Map", 8, displaceEverything);
// The map layer defaults to the effect's own layer.
QX_BENCH_EFFECT(DisplacementMapLayer_8bit, QX_PLUGIN_DIR, "QX Displacement Map", 8,
                [](Orvyn::Host::ParamModel &params) {
                    displaceEverything(params);
                    params.setPopup(2, 2); // Map Type: Layer
                });
