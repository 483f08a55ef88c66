/*
 * Hands SimpleBoxEffect to the plug-in macro; no drawing code lives here.
 */
#include "effects/looks/simplebox/SimpleBoxEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::SimpleBox::SimpleBoxEffect);
