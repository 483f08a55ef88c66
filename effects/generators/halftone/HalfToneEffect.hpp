// The plug-in "QX Half Tone": its row of the identity table, its parameters
// and its renderer. It renders through the plain render command; the
// user-changed-parameter command its supervised pop-up brings returns 0.
#pragma once

#include "effects/generators/halftone/HalfToneRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::HalfTone {

struct HalfToneEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::HalfTone);
    using Renderer = HalfToneRender;
    // The input goes up as deep as the world (8-bit): the dots read it
    // through premultipliedBilinear only, which mixes the texels it fetches,
    // and float storage holds those no better, at four times the bytes to
    // convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        sliderParam(1, "Shape Size", {3, 1000}, {3, 100}, 25),
        angleParam(2, "Rotation", 0),
        pointParam(3, "Shape Center", 50, 50),
        colorParam(4, "Foreground", PF_Pixel{255, 0, 0, 0}),
        colorParam(5, "Background", PF_Pixel{255, 255, 255, 255}),
        checkboxParam(6, "Transparent Background", "", false),
        popupParam(7, "Affect Type", 4, 1, "Luminosity|Red|Green|Blue").withFlags(PF_ParamFlag_SUPERVISE),
        floatSliderParam(8, "Affect Range", {0, 100}, {0, 100}, 100, 1, PF_ValueDisplayFlag_PERCENT),
        checkboxParam(9, "Invert Affect", "", false),
    };
};

} // namespace Orvyn::HalfTone
