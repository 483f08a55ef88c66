/*
 * Names SimpleCylinderEffect as the class the plug-in macro is expanded for.
 */
#include "effects/looks/simplecylinder/SimpleCylinderEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::SimpleCylinder::SimpleCylinderEffect);
