/*
 * Expands the plug-in macro for HalfToneEffect, taken from the generators headers.
 */
#include "effects/generators/halftone/HalfToneEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::HalfTone::HalfToneEffect);
