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
    // A single-sample layer: every pass draws one quad over the whole frame,
    // which gives each sample of a pixel the same colour, so samples would
    // only cost a resolve (at most a pixel in a few thousand comes out a
    // rounding step apart from a multisampled layer's). The input goes up
    // as deep as the world (8-bit): the shrink reads it texel by texel
    // (premultipliedBilinear), where float storage holds the same values at
    // four times the bytes.
    // Its last pass (the copy, the enlargement or, at 1x, the blur itself)
    // covers the frame with one quad, blending off (the host's pixels, or
    // the layer where they cannot be written directly): the layer needs no
    // clear.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact,
                                                 .layerContents = OpenglRenderTarget::OldContents::Overwritten};
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::FastBlur
