// The plug-in "QX Transition Pack": its row of the identity table, its
// parameters and its renderer. It renders through the plain render command.
#pragma once

#include "effects/filters/transitionpack/TransitionPackRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::TransitionPack {

// The four easing pop-ups share one list.
inline constexpr const char *kEaseModes = "Ping Pong|Static End";

struct TransitionPackEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::TransitionPack);
    using Renderer = TransitionPackRender;
    // The input goes up as deep as the world (8-bit): the pass reads it
    // through sampleStraight only, which mixes the texels it fetches, and
    // float storage holds those no better, at four times the bytes to
    // convert. The target layer is a layer of its own.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        layerParam(1, "Target Layer"),
        popupParam(2, "Layer Mode", 3, 3, "Normal|Repeat|Mirror"),
        floatSliderParam(3, "Progress", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        groupStartParam(4, "Transform"),
        pointParam(5, "Center", 50, 50),
        floatSliderParam(6, "Offset X", {-400, 400}, {-400, 400}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(7, "Offset Y", {-400, 400}, {-400, 400}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        popupParam(8, "Offset Mode", 2, 1, kEaseModes),
        floatSliderParam(9, "Scale X", {-400, 400}, {-400, 400}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(10, "Scale Y", {-400, 400}, {-400, 400}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        popupParam(11, "Scale Mode", 2, 1, kEaseModes),
        angleParam(12, "Rotation", 0),
        popupParam(13, "Rotation Mode", 2, 1, kEaseModes),
        groupEndParam(14),
        groupStartParam(15, "Wiggle"),
        floatSliderParam(16, "Wiggle Position", {0, 1000}, {0, 300}, 0, 1),
        angleParam(17, "Wiggle Rotation", 0),
        floatSliderParam(18, "Wiggle Scale", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(19, "Wiggle Frequency", {0, 100}, {0, 100}, 0, 0),
        checkboxParam(20, "Uniform Wiggle", "", false),
        groupEndParam(21),
        groupStartParam(22, "Lens Distortion"),
        floatSliderParam(23, "Distortion Scale", {-100, 100}, {-100, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(24, "Chromatic Aberration Scale", {-100, 100}, {-100, 100}, 0, 1,
                         PF_ValueDisplayFlag_PERCENT),
        popupParam(25, "Distortion Mode", 2, 1, kEaseModes),
        groupEndParam(26),
        groupStartParam(27, "Color"),
        colorParam(28, "Tint Color", PF_Pixel{255, 255, 0, 100}),
        floatSliderParam(29, "Tint Strength", {0, 100}, {0, 100}, 0, 0, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(30, "Hue", {0, 100}, {0, 100}, 0, 0, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(31, "Saturation", {-100, 100}, {-100, 100}, 0, 0, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(32, "Brightness", {0, 100}, {0, 100}, 0, 0, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(33, "Contrast", {-100, 100}, {-100, 100}, 0, 0, PF_ValueDisplayFlag_PERCENT),
        groupEndParam(34),
    };
};

} // namespace Orvyn::TransitionPack
