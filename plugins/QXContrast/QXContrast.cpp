/*
 * Expands the plug-in macro for ContrastEffect, which sits in the GaussianBlur namespace.
 */
#include "effects/filters/contrast/ContrastEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::GaussianBlur::ContrastEffect);
