/*
 * Expands the plug-in macro for LookUpImageEffect, which sits in the GaussianBlur namespace.
 */
#include "effects/filters/lookupimage/LookUpImageEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::GaussianBlur::LookUpImageEffect);
