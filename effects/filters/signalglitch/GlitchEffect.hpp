// The plug-in "QX Signal Glitch": its row of the identity table, its
// parameters and its renderer. It renders through smart render at 8, 16 and
// 32 bits (the row declares deep and float colour), adds its flags to those
// the host set, and registers with the host's AEGP layer at global set-up.
// It declares a custom UI but draws no control: events are outside its row
// and return 0.
#pragma once

#include "effects/filters/signalglitch/GlitchRender.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"
#include "framework/plugin/SetupOptions.hpp"

namespace Orvyn::SignalGlitch {

struct GlitchEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::SignalGlitch);
    using Renderer = GlitchRender;
    static constexpr RenderOptions renderOptions = kFilteredReadOptions;
    static constexpr SetupOptions setupOptions{.addToHostOutFlags = true, .aegpRegistrationName = "Signal Glitch"};
    static constexpr ParamDeclaration parameters[] = {
        popupParam(1, "Glitch Type", 2, 1, "Block Glitch|Bad TV"),
        floatSliderParam(2, "Speed", {0, 3}, {0, 3}, 1, 1),
    };
};

} // namespace Orvyn::SignalGlitch
