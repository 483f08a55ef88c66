/*
 * Hands LinearWipeEffect to the plug-in macro; no wipe logic lives here.
 */
#include "effects/filters/linearwipe/LinearWipeEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::LinearWipe::LinearWipeEffect);
