/*
 * Hands PatternGridEffect to the plug-in macro, with no further code here.
 */
#include "effects/generators/patterngrid/PatternGridEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::PatternGrid::PatternGridEffect);
