/*
 * Expands the plug-in macro for ChannelShiftEffect and adds no logic of its own.
 */
#include "effects/filters/channelshift/ChannelShiftEffect.hpp"

#include "framework/plugin/EffectPlugin.hpp"

QX_EFFECT_PLUGIN(Orvyn::ChannelShift::ChannelShiftEffect);
