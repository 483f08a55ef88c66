// The plug-in "QX Engrave Lines": its row of the identity table, its
// parameters and its renderer. "Wave Height" and "Threshold" share id 2 in
// saved projects; no parameter has id 3.
#pragma once

#include "effects/generators/engravelines/EngraveLinesRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::Brickwork {

struct EngraveLinesEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::EngraveLines);
    using Renderer = EngraveLinesRender;
    // The input goes up as deep as the world (8-bit): the lines read it with
    // texelAtFragment only, whose texels float storage holds no better, at
    // four times the bytes to convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        floatSliderParam(1, "Wave Width", {10, 500}, {10, 200}, 50, 0),
        floatSliderParam(2, "Wave Height", {2, 100}, {4, 30}, 10, 0),
        floatSliderParam(2, "Threshold", {0, 100}, {0, 100}, 100, 1, PF_ValueDisplayFlag_PERCENT),
        colorParam(4, "Wave Color", PF_Pixel{255, 23, 37, 50}),
        checkboxParam(5, "Use Layer Color", "", false),
        pointParam(6, "Center", 50, 50),
        checkboxParam(7, "Transparent Background", "", false),
    };
};

} // namespace Orvyn::Brickwork
