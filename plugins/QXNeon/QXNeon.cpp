/*
 * Names NeonEffect, from the looks headers, as the plug-in macro's class.
 */
#include "effects/looks/neon/NeonEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::Neon::NeonEffect);
