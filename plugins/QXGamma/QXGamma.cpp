/*
 * Expands the plug-in macro for GammaEffect, which sits in the GaussianBlur namespace.
 */
#include "effects/filters/gamma/GammaEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::GaussianBlur::GammaEffect);
