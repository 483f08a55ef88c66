// QX Slicer at an angle with random widths (each pixel walks the slices up
// to its own) and random slides, and with equal widths (a division).
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

namespace {

void slicedAtAnAngle(Orvyn::Host::ParamModel &params, int sizeRandomPercent)
{
    params.setSlider(1, 30);                         // Slices
    params.setAngle(2, 20 << 16);                    // Angle
    params.setFixedSlider(3, sizeRandomPercent << 16); // Size Random
    params.setFloatSlider(5, 10.0);                  // Offset Random
    params.setPopup(11, 3);                          // Edge Type: Mirror
}

} // namespace

QX_BENCH_EFFECT(SlicerRandomWidths_8bit, QX_PLUGIN_DIR, "QX Slicer", 8,
                [](Orvyn::Host::ParamModel &params) { slicedAtAnAngle(params, 60); });
QX_BENCH_EFFECT(SlicerEqualWidths_8bit, QX_PLUGIN_DIR, "QX Slicer", 8,
                [](Orvyn::Host::ParamModel &params) { slicedAtAnAngle(params, 0); });
