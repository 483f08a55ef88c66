/*
 * Hands BevelEffect to the plug-in macro; the effect itself comes from the looks headers.
 */
#include "effects/looks/bevel/BevelEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::Bevel::BevelEffect);
