/*
 * Hands GlowEffect to the plug-in macro and adds nothing to it.
 */
#include "effects/filters/glow/GlowEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::Glow::GlowEffect);
