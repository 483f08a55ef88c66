// The plug-in "QX Skin Retouch": its row of the identity table, its
// parameters and its renderer. It renders through smart render only.
#pragma once

#include "effects/filters/skinretouch/SkinRetouchRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::SkinRetouch {

struct SkinRetouchEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::SkinRetouch);
    using Renderer = SkinRetouchRender;
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    // "Skin Blur" offers a slider up to 300 beyond its valid 30; the program
    // is never generated for more than 30.
    static constexpr ParamDeclaration parameters[] = {
        floatSliderParam(1, "Skin Blur", {0, 30}, {0, 300}, 9, 0),
        floatSliderParam(2, "Skin Blur Range", {0, 100}, {0, 100}, 10, 1, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(3, "Skin Whiten", {0, 100}, {0, 100}, 30, 1, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(4, "Skin Redden", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(5, "Skin Pinking", {0, 100}, {0, 100}, 0, 1, PF_ValueDisplayFlag_PERCENT),
    };
};

} // namespace Orvyn::SkinRetouch
