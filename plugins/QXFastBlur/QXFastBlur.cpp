/*
 * Hands FastBlurEffect to the plug-in macro; no blur code lives here.
 */
#include "effects/filters/fastblur/FastBlurEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::FastBlur::FastBlurEffect);
