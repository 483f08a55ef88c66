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
    static constexpr RenderOptions renderOptions = kFilteredReadOptions;
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::FastBlur
