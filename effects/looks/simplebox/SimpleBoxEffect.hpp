// The plug-in "QX Simple Box": its row of the identity table, its
// parameters and its renderer, which draws with a depth buffer.
#pragma once

#include "effects/looks/simplebox/BoxParams.hpp"
#include "effects/looks/simplebox/SimpleBoxRender.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::SimpleBox {

struct SimpleBoxEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::SimpleBox);
    using Renderer = SimpleBoxRender;
    static constexpr const auto &parameters = kParameters;
    // The mesh's edges cut through pixels: multisampled, they come out
    // anti-aliased.
    static constexpr RenderOptions renderOptions{.depthBuffer = true, .multisample = true};
};

} // namespace Orvyn::SimpleBox
