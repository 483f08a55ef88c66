// The plug-in "QX Glow": its row of the identity table, its parameters and
// its renderer. It renders through the plain render command, 8-bit only.
#pragma once

#include "effects/filters/glow/GlowParams.hpp"
#include "effects/filters/glow/GlowRender.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::Glow {

struct GlowEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::Glow);
    using Renderer = GlowRender;
    // The input goes up as deep as the world (8-bit): every pass that reads
    // it reads whole texels (the threshold's premultiplied reads, the
    // blend's texelAtFragment), which float storage holds no better. The
    // blend, the last pass, writes every pixel with blending off (the
    // host's pixels, or the layer where they cannot be written directly):
    // the layer needs no clear.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact,
                                                 .layerContents = OpenglRenderTarget::OldContents::Overwritten};
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::Glow
