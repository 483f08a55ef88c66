/*
 * Expands the plug-in macro for HueSaturationEffect, which sits in the GaussianBlur namespace.
 */
#include "effects/filters/huesaturation/HueSaturationEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::GaussianBlur::HueSaturationEffect);
