// The plug-in "QX Fast Blur": its row of the identity table, its parameters
// and its renderer. It renders through the plain render command.
#pragma once

#include "effects/filters/fastblur/FastBlurParams.hpp"
#include "effects/filters/fastblur/FastBlurRender.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::FastBlur {

struct FastBlurEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::FastBlur);
    using Renderer = FastBlurRender;
    // A multisampled layer: its passes filter what they read, and with a
    // single-sample layer the filtered values move by a rounding step here
    // and there. Multisampled, its output stays byte for byte as it was.
    static constexpr RenderOptions renderOptions{.multisample = true};
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::FastBlur
