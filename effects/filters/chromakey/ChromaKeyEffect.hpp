// The plug-in "QX Chroma Key": its row of the identity table, its
// parameters and its renderer. It renders through the plain render command.
#pragma once

#include "effects/filters/chromakey/ChromaKeyRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::ChromaKey {

struct ChromaKeyEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::ChromaKey);
    using Renderer = ChromaKeyRender;
    // The input goes up as deep as the world (8-bit): the key reads it only
    // as whole texels (sampleStraight mixes the texels it fetches, the colour
    // kept is texelAtFragment), which float storage holds no better, at four
    // times the bytes to convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr ParamDeclaration parameters[] = {
        colorParam(kKeyColorParam, "Key Color", PF_Pixel{255, 0, 255, 0}),
        floatSliderParam(kSimilarityParam, "Similarity", {0, 1000}, {0, 1000}, kDefaultSimilarity, 0),
        floatSliderParam(kSmoothnessParam, "Smoothness", {0, 1000}, {0, 1000}, kDefaultSmoothness, 0),
        floatSliderParam(kSpillParam, "Spill", {0, 1000}, {0, 1000}, kDefaultSpill, 0),
    };
};

} // namespace Orvyn::ChromaKey
