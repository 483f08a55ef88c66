// The plug-in "QX Brickwork": its row of the identity table, its one
// parameter and its renderer.
#pragma once

#include "effects/generators/brickwork/BrickworkRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::Brickwork {

struct BrickworkEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Brickwork);
    using Renderer = BrickworkRender;
    static constexpr RenderOptions renderOptions = kFilteredReadOptions;
    static constexpr ParamDeclaration parameters[] = {
        floatSliderParam(1, "Brick Size", {10, 200}, {10, 200}, 30, 0),
    };
};

} // namespace Orvyn::Brickwork
