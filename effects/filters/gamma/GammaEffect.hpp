// The plug-in "QX Gamma": its row of the identity table, its parameter and
// its renderer. It renders through smart render only; the plain render
// command is outside its row and returns 0 untouched.
#pragma once

#include "effects/filters/gamma/GammaRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::GaussianBlur {

struct GammaEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Gamma);
    using Renderer = GammaRender;
    // Its pass reads one texel a pixel, exactly: the input is held as deep
    // as the world, on a single-sample layer.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        floatSliderParam(1, "Gamma Value", {0, 4}, {0, 4}, 1, 1),
    };
};

} // namespace Orvyn::GaussianBlur
