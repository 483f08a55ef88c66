/*
 * Hands TransitionPackEffect to the plug-in macro, with no further code here.
 */
#include "effects/filters/transitionpack/TransitionPackEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::TransitionPack::TransitionPackEffect);
