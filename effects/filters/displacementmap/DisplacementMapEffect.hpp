// The plug-in "QX Displacement Map": its row of the identity table, its
// parameters and its renderer. It renders through the plain render command.
#pragma once

#include "effects/filters/displacementmap/DisplacementMapRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::DisplacementMap {

// Every member is a static constant or a type alias, so the effect is described without an object;
// whatever changes between renders belongs to the renderer.
struct DisplacementMapEffect {
    // A reference to the table's row, not a copy, so the identity is kept in one place.
    static constexpr const PluginIdentity &identity = identityOf(PluginId::DisplacementMap);
    using Renderer = DisplacementMapRender;
    // Exact holds the input as deep as the world. Overwritten declares that the layer's old
    // contents are not needed, which obliges the renderer to write the whole layer: a change that
    // skipped pixels would break that promise.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact,
                                                 .layerContents = OpenglRenderTarget::OldContents::Overwritten};

    // Affects how the host shows a value, not the value itself: a Scale X shown as 100% is read as
    // 100, not 1.
    static constexpr PF_ValueDisplayFlags kPercent = PF_ValueDisplayFlag_PERCENT;
    // Entries stand in index order from 1 to 35, and the literal group numbers count along with
    // the named indices, so inserting one shifts all that follow. Groups nest: Map runs from 1 to
    // 22 and holds Pattern (3 to 14) and Layer (15 to 18), while Displacement runs from 23 to 35;
    // each start needs its end. Of a slider's two ranges the first limits the value and the second
    // the slider's travel: Columns can be typed up to 3000 but dragged only to 100. A popup's
    // count must match its names, and its default counts from 1.
    static constexpr ParamDeclaration parameters[] = {
        groupStartParam(1, "Map"),
        popupParam(kMapType, "Map Type", 2, 1, "Pattern|Layer"),
        groupStartParam(3, "Pattern"),
        sliderParam(kColumns, "Columns", {1, 3000}, {1, 100}, 30),
        sliderParam(kRows, "Rows", {1, 3000}, {1, 100}, 30),
        floatSliderParam(kPatternOffsetX, "Offset X", {-1000, 1000}, {-300, 300}, 0, 1, kPercent),
        floatSliderParam(kPatternOffsetY, "Offset Y", {-1000, 1000}, {-300, 300}, 0, 1, kPercent),
        angleParam(kPatternRotation, "Rotation", 0).withFlags(PF_ParamFlag_COLLAPSE_TWIRLY),
        floatSliderParam(kBlur, "Blur", {0, 100}, {0, 100}, 0, 1, kPercent),
        floatSliderParam(kPositionRandomX, "Position Random X", {0, 100}, {0, 100}, 0, 1, kPercent),
        floatSliderParam(kPositionRandomY, "Position Random Y", {0, 100}, {0, 100}, 0, 1, kPercent),
        sliderParam(kPositionSeed, "Position Random Seed", {0, 10000}, {0, 10000}, 0),
        sliderParam(kColorSeed, "Color Random Seed", {0, 10000}, {0, 10000}, 0),
        groupEndParam(14),
        groupStartParam(15, "Layer"),
        layerParam(kMapLayer, "Map Layer"),
        popupParam(kMapChannel, "Map Channel", 5, 1, "Luma|Red|Green|Blue|Alpha"),
        groupEndParam(18),
        floatSliderParam(kGamma, "Gamma", {0, 4}, {0, 4}, 1, 1),
        checkboxParam(kInvertMap, "Invert Map", "", false),
        checkboxParam(kShowMap, "Show Map", "", false),
        groupEndParam(22),
        groupStartParam(23, "Displacement"),
        checkboxParam(kReflect, "Reflect Displacement", "", true),
        floatSliderParam(kTranslateX, "Translate X", {-3000, 3000}, {-300, 300}, 0, 1, kPercent),
        floatSliderParam(kTranslateY, "Translate Y", {-3000, 3000}, {-300, 300}, 0, 1, kPercent),
        floatSliderParam(kCenterX, "Center X", {-3000, 3000}, {-300, 300}, 0, 1, kPercent),
        floatSliderParam(kCenterY, "Center Y", {-3000, 3000}, {-300, 300}, 0, 1, kPercent),
        floatSliderParam(kScaleX, "Scale X", {-1000, 1000}, {-300, 300}, 100, 1, kPercent),
        floatSliderParam(kScaleY, "Scale Y", {-1000, 1000}, {-300, 300}, 100, 1, kPercent),
        angleParam(kRotation, "Rotation", 0).withFlags(PF_ParamFlag_COLLAPSE_TWIRLY),
        floatSliderParam(kAlpha, "Alpha", {0, 100}, {0, 100}, 0, 1, kPercent),
        popupParam(kEdgeType, "Edge Type", 4, 1, "Normal|Repeat|Mirror|Clamp"),
        floatSliderParam(kChromaticAberration, "Chromatic Aberration", {-100, 100}, {-100, 100}, 0, 1, kPercent),
        groupEndParam(35),
    };
};

} // namespace Orvyn::DisplacementMap
