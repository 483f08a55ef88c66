/*
 * Expands the plug-in macro for ChromaKeyEffect, whose header supplies the class.
 */
#include "effects/filters/chromakey/ChromaKeyEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::ChromaKey::ChromaKeyEffect);
