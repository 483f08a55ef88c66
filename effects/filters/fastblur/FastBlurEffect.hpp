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
    // Multisampled layers, as effects whose passes filter what they read
    // keep them (the enlargement's linear reads move by a rounding step on
    // the quad's diagonal otherwise). The input goes up as deep as the world
    // (8-bit): the shrink reads it texel by texel (premultipliedBilinear),
    // where float storage holds the same values at four times the bytes.
    // Its last pass (the copy, the enlargement or, at 1x, the blur itself)
    // covers the layer with one quad, blending off: the layer needs no
    // clear.
    static constexpr RenderOptions renderOptions{.multisample = true,
                                                 .inputFormat = UploadFormat::Exact,
                                                 .layerContents = OpenglRenderTarget::OldContents::Overwritten};
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::FastBlur
