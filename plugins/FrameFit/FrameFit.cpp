/*
 * Hands FrameFitEffect to the plug-in macro; no effect logic lives here.
 */
#include "effects/generators/framefit/FrameFitEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::FrameFit::FrameFitEffect);
