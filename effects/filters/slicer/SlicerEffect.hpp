// The plug-in "QX Slicer": its row of the identity table, its parameters
// and its renderer. It renders through the plain render command.
#pragma once

#include "effects/filters/slicer/SlicerRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::Slicer {

struct SlicerEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Slicer);
    using Renderer = SlicerRender;
    // The input goes up as deep as the world (8-bit): the slices read it
    // through premultipliedBilinear only, which mixes the texels it fetches,
    // and float storage holds those no better, at four times the bytes to
    // convert. The custom layer is a layer of its own.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};

    static constexpr PF_ValueDisplayFlags kPercent = PF_ValueDisplayFlag_PERCENT;
    // The last three ids are not in index order: saved projects know the
    // parameters by these ids.
    static constexpr ParamDeclaration parameters[] = {
        sliderParam(1, "Slices", {1, 2000}, {1, 100}, 30),
        angleParam(2, "Angle", 0),
        fixedSliderParam(3, "Size Random", {0, 100}, {0, 100}, 0, 1, kPercent),
        sliderParam(4, "Size Random Seed", {0, 10000}, {0, 100}, 0),
        floatSliderParam(5, "Offset Random", {-1000, 1000}, {0, 100}, 0, 0, kPercent),
        sliderParam(6, "Offset Random Seed", {0, 10000}, {0, 100}, 0),
        checkboxParam(7, "Offset Both Direction", "", true),
        layerParam(8, "Custom Layer", PF_LayerDefault_NONE),
        fixedSliderParam(11, "Layer Opacity", {0, 100}, {0, 100}, 100, 1, kPercent),
        sliderParam(9, "Layer Random Seed", {0, 10000}, {0, 100}, 0),
        popupParam(10, "Edge Type", 4, 1, "Normal|Repeat|Mirror|Clamp"),
    };
};

} // namespace Orvyn::Slicer
