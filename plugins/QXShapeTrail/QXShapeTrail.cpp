/*
 * Expands the plug-in macro for ShapeTrailEffect and adds no logic of its own.
 */
#include "effects/generators/shapetrail/ShapeTrailEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::ShapeTrail::ShapeTrailEffect);
