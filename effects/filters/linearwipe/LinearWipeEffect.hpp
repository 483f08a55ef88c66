// The plug-in "QX Linear Wipe": its row of the identity table, its
// parameters and its renderer. It renders through the plain render command.
#pragma once

#include "effects/filters/linearwipe/LinearWipeRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::LinearWipe {

struct LinearWipeEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::LinearWipe);
    using Renderer = LinearWipeRender;
    // The input goes up as deep as the world (8-bit): the wipe reads it with
    // texelAtFragment only, whose texels float storage holds no better, at
    // four times the bytes to convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        fixedSliderParam(kProgress, "Progress", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        angleParam(kAngle, "Angle", 0),
        sliderParam(kFeather, "Feather", {0, 2000}, {0, 200}, 200),
        popupParam(kFeatherType, "Feather Type", 4, 1, "Alpha|Lines|Blocks|Circles"),
        sliderParam(kShapeSize, "Shape Size", {1, 500}, {1, 100}, 10),
    };
};

} // namespace Orvyn::LinearWipe
