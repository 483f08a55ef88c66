/*
 * Names FillEffect as the class the plug-in macro is expanded for.
 */
#include "effects/generators/fill/FillEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::Fill::FillEffect);
