/*
 * Expands the plug-in macro for SlicerEffect, whose header supplies the class.
 */
#include "effects/filters/slicer/SlicerEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::Slicer::SlicerEffect);
