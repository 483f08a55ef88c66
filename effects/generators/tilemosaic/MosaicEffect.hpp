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
#include "framework/plugin/SetupOptions.hpp"

namespace Orvyn::TileMosaic {

struct MosaicEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::TileMosaic);
    using Renderer = MosaicRender;
    static constexpr SetupOptions setupOptions{.addToHostOutFlags = true, .aegpRegistrationName = "Tile Frenzy"};
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::TileMosaic
