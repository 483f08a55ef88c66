/*
 * Expands the plug-in macro for GlitchEffect, which sits in the SignalGlitch namespace.
 */
#include "effects/filters/signalglitch/GlitchEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::SignalGlitch::GlitchEffect);
