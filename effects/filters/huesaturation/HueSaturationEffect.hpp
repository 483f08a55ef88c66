// The plug-in "QX Hue And Saturation": its row of the identity table, its
// parameters and its renderer. It renders through smart render only; the
// plain render command is outside its row and returns 0 untouched.
#pragma once

#include "effects/filters/huesaturation/HueSaturationRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::GaussianBlur {

struct HueSaturationEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::HueAndSaturation);
    using Renderer = HueSaturationRender;
    // Its pass reads one texel a pixel, exactly: the input is held as deep
    // as the world, on a single-sample layer.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        floatSliderParam(1, "Hue Value", {0, 360}, {0, 360}, 0, 1),
        floatSliderParam(2, "Saturation", {0, 2}, {0, 2}, 1, 2),
    };
};

} // namespace Orvyn::GaussianBlur
