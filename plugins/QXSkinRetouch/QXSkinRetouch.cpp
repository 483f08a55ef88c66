/*
 * Hands SkinRetouchEffect to the plug-in macro and adds nothing to it.
 */
#include "effects/filters/skinretouch/SkinRetouchEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::SkinRetouch::SkinRetouchEffect);
