/*
 * Names BrickworkEffect as the class the plug-in macro is expanded for.
 */
#include "effects/generators/brickwork/BrickworkEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::Brickwork::BrickworkEffect);
