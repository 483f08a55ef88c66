// QX Transition Pack halfway through a transition of the frame into itself,
// with every stage working: offset, scale, rotation, wiggle, lens
// distortion, chromatic aberration and the colour treatment.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

QX_BENCH_EFFECT(TransitionPack_8bit, QX_PLUGIN_DIR, "QX Transition Pack", 8, [](Orvyn::Host::ParamModel &params) {
    params.setFloatSlider(3, 50.0);   // Progress
    params.setFloatSlider(6, 10.0);   // Offset X
    params.setFloatSlider(9, 20.0);   // Scale X
    params.setAngle(12, 15 << 16);    // Rotation
    params.setFloatSlider(16, 20.0);  // Wiggle Position
    params.setFloatSlider(19, 2.0);   // Wiggle Frequency
    params.setFloatSlider(23, 40.0);  // Distortion Scale
    params.setFloatSlider(24, 20.0);  // Chromatic Aberration Scale
    params.setFloatSlider(29, 30.0);  // Tint Strength
    params.setFloatSlider(30, 20.0);  // Hue
});
