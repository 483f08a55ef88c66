// The plug-in "QX Tile Mosaic": its row of the identity table, its
// parameters and its renderer. It takes 8- and 16-bit worlds (the row
// declares deep colour), adds its flags to those the host set, and
// registers with the host's AEGP layer at global set-up. Changes of the
// supervised parameters and custom-UI events need nothing: those commands
// are outside its row and return 0.
#pragma once

#include "effects/generators/tilemosaic/MosaicParams.hpp"
#include "effects/generators/tilemosaic/MosaicRender.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"
#include "framework/plugin/SetupOptions.hpp"

namespace Orvyn::TileMosaic {

struct MosaicEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::TileMosaic);
    using Renderer = MosaicRender;
    // The input goes up as deep as the world (8- or 16-bit): the tiles read
    // it only as whole texels (premultipliedBilinear mixes the texels it
    // fetches, the layer under the tiles is texelAtFragment), which float
    // storage holds no better, at up to four times the bytes to convert.
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
    static constexpr SetupOptions setupOptions{.addToHostOutFlags = true, .aegpRegistrationName = "Tile Frenzy"};
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::TileMosaic
