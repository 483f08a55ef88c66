/*
 * Expands the plug-in macro for EngraveLinesEffect, which sits in the Brickwork namespace.
 */
#include "effects/generators/engravelines/EngraveLinesEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::Brickwork::EngraveLinesEffect);
