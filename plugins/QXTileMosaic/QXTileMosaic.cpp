/*
 * Expands the plug-in macro for MosaicEffect, which sits in the TileMosaic namespace.
 */
#include "effects/generators/tilemosaic/MosaicEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::TileMosaic::MosaicEffect);
