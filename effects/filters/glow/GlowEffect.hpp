// The plug-in "QX Glow": its row of the identity table, its parameters and
// its renderer. It renders through the plain render command, 8-bit only.
#pragma once

#include "effects/filters/glow/GlowParams.hpp"
#include "effects/filters/glow/GlowRender.hpp"
#include "framework/plugin/PluginIdentity.hpp"

namespace Orvyn::Glow {

struct GlowEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Glow);
    using Renderer = GlowRender;
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::Glow
