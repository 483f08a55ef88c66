// An effect whose user-changed-parameter handler is a near miss (it takes
// the context without const) when QX_NEAR_MISS_HANDLER is defined, and the
// right one otherwise. The build compiles the right one; the test
// HandlerSignature.NearMissDoesNotCompile compiles the near miss and
// expects the framework's message.
#include "framework/plugin/EffectPlugin.hpp"

namespace Orvyn::HandlerSignatureProbe {

struct Renderer {
    void render(const RenderFrame &) {}
};

struct Probe {
    static constexpr PluginIdentity identity{
        "QX Handler Probe", "QX_Handler_Probe", "QX Handler Probe", 13, 14, PF_VERSION_WORD(1, 0, 0, 0, 1),
        PF_OutFlag_NONE,    PF_OutFlag2_NONE,   {PF_Cmd_ABOUT, PF_Cmd_RENDER, PF_Cmd_USER_CHANGED_PARAM},
    };
    using Renderer = HandlerSignatureProbe::Renderer;
    static constexpr ParamDeclaration parameters[] = {sliderParam(1, "Amount", {0, 10}, {0, 10}, 1)};

#ifdef QX_NEAR_MISS_HANDLER
    static PF_Err userChangedParam(Renderer &, CommandContext &) { return PF_Err_NONE; }
#else
    static PF_Err userChangedParam(Renderer &, const CommandContext &) { return PF_Err_NONE; }
#endif
};

// Instantiates the plug-in class, and with it every handler check.
[[maybe_unused]] EffectPlugin<Probe> *instantiate()
{
    static EffectPlugin<Probe> plugin;
    return &plugin;
}

} // namespace Orvyn::HandlerSignatureProbe
