/*
 * Hands DisplacementMapEffect to the plug-in macro, with no further code here.
 */
#include "effects/filters/displacementmap/DisplacementMapEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::DisplacementMap::DisplacementMapEffect);
