// The plug-in "QX Channel Shift": its row of the identity table, its
// parameters and its renderer. It renders through the plain render command;
// the user-changed-parameter command its supervised pop-up makes the host
// send is not in its row and returns 0.
#pragma once

#include "effects/filters/channelshift/ChannelShiftRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::ChannelShift {

struct ChannelShiftEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::ChannelShift);
    using Renderer = ChannelShiftRender;
    // The input goes up as deep as the world (8-bit): the pass reads it only
    // as whole texels (each channel mixes the texels it fetches, the alpha is
    // texelAtFragment), which float storage holds no better, at four times
    // the bytes to convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    // The two groups name their sliders alike; the host tells them apart by
    // id.
    static constexpr ParamDeclaration parameters[] = {
        popupParam(1, "Channel Order", 6, 1, "RGB|RBG|GRB|GBR|BRG|BGR")
            .withFlags(PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP | PF_ParamFlag_SUPERVISE),
        angleParam(2, "Shift Angle", 0.0),
        floatSliderParam(3, "Shift Distance", {-1000, 1000}, {-1000, 1000}, 0, 2),
        groupStartParam(4, "Channel Scale"),
        floatSliderParam(5, "R Channel", {0, 200}, {0, 200}, 100, 2),
        floatSliderParam(6, "G Channel", {0, 200}, {0, 200}, 100, 2),
        floatSliderParam(7, "B Channel", {0, 200}, {0, 200}, 100, 2),
        groupEndParam(8),
        groupStartParam(9, "Channel Lightness"),
        floatSliderParam(10, "R Channel", {-100, 100}, {-100, 100}, 0, 2),
        floatSliderParam(11, "G Channel", {-100, 100}, {-100, 100}, 0, 2),
        floatSliderParam(12, "B Channel", {-100, 100}, {-100, 100}, 0, 2),
        groupEndParam(13),
    };
};

} // namespace Orvyn::ChannelShift
