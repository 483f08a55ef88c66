// The plug-in "QX Contrast": its row of the identity table, its parameters
// and its renderer. It renders through smart render only; the plain render
// command is outside its row and returns 0 untouched.
#pragma once

#include "effects/filters/contrast/ContrastRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::GaussianBlur {

struct ContrastEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Contrast);
    using Renderer = ContrastRender;
    // Its pass reads one texel a pixel, exactly: the input is held as deep
    // as the world, on a single-sample layer.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        floatSliderParam(1, "Contrast Value", {0, 10}, {0, 10}, 1, 2),
        floatSliderParam(2, "Brightness Value", {-100, 100}, {-100, 100}, 0, 1),
    };
};

} // namespace Orvyn::GaussianBlur
