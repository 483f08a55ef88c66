// The plug-in "QX Look Up Image": its row of the identity table, its
// parameters and its renderer. It renders through the plain render command.
//
// "Look Up Type" declares one choice while naming two: the host offers
// "8x8" only, and a project that holds 2 gets the 4x4 table. It is
// supervised, but nothing needs doing when it changes: the user-changed
// command returns 0.
#pragma once

#include "effects/filters/lookupimage/LookUpRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::GaussianBlur {

struct LookUpImageEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::LookUpImage);
    using Renderer = LookUpRender;
    // The input goes up as deep as the world (8-bit): the pass reads it with
    // texelAtFragment only, whose texels float storage holds no better, at
    // four times the bytes to convert. The table is a layer of its own.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        popupParam(kLookUpTypeParam, "Look Up Type", 1, 1, "8x8|4x4")
            .withFlags(PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP | PF_ParamFlag_SUPERVISE),
        layerParam(kLookUpLayerParam, "Look Up Layer", PF_LayerDefault_NONE),
        floatSliderParam(kIntensityParam, "Intensity", {0, 100}, {0, 100}, 100, 1),
    };
};

} // namespace Orvyn::GaussianBlur
