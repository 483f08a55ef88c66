// The plug-in "QX Frame Fit": its row of the identity table, its parameters
// and its renderer. Its supervised pop-ups change nothing shown, so the
// user-changed-parameter command the host sends for them returns 0 at once.
// The content and the frame are quads placed anywhere, not whole pixels:
// their edges are smoothed by a multisampled layer.
#pragma once

#include "effects/generators/framefit/FrameFitParams.hpp"
#include "effects/generators/framefit/FrameFitRender.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::FrameFit {

struct FrameFitEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::FrameFit);
    using Renderer = FrameFitRender;
    // The passes never read the input (content and frame are layers of
    // their own): it goes up as deep as the world, the cheapest upload.
    static constexpr RenderOptions renderOptions{.multisample = true, .inputFormat = UploadFormat::Exact};
    static constexpr const auto &parameters = kParameters;
};

} // namespace Orvyn::FrameFit
