// An effect becomes a plug-in through EffectPlugin<Effect> and the
// QX_EFFECT_PLUGIN macro, which defines the library's two exports.
//
// The effect class (a plain struct of static members) provides:
//
//   static constexpr PluginIdentity identity{...};   its row of the table
//                                  (or a reference to it: identityOf(...))
//   using Renderer = ...;                          one object per plug-in
//   static constexpr ParamDeclaration parameters[] = {...};   in index order, or
//   static PF_Err setupParameters(const CommandContext &);
//
// Rendering. The framework runs RENDER, SMART_PRE_RENDER and SMART_RENDER
// whole (RenderSequence.hpp): contexts, render target, upload, composite,
// read-back, errors and clean-up. The effect's part is one member of its
// renderer, called with this thread's context current:
//
//   void Renderer::render(const RenderFrame &frame);
//   PF_Err Renderer::render(const RenderFrame &frame);   or, with a result
//
// It reads the parameters at frame.inData's current time, makes its
// programs on first use, and draws its passes into the bound layer,
// sampling frame.inputTexture with the uniform frame.multiplier16bit() and
// swapChannel, writing premultiplied colour. frame.width and frame.height
// are the input's size, frame.transfer the input's pixel format and layout,
// frame.target the render target (render-to-texture, intermediate
// textures). What it may rely on and must leave is in RenderFrame.hpp. It
// reports a failure by throwing the host error code as an int, which ends
// the command with 516 after the framework has cleaned up. A failure that
// must not stop the render (a parameter the host would not hand out) is its
// PF_Err result instead: the frame is still written, and the command
// returns that result.
//
// The pixel format follows the identity: a plug-in that declares deep
// (PF_OutFlag_DEEP_COLOR_AWARE) or float colour asks "PF World Suite" 2 for
// each input's format and may get 16-bit or float worlds; every other
// plug-in renders 8-bit. An effect that wants a depth buffer with its layer,
// a multisampled layer (its passes draw geometry with edges), its input
// held as deep as the world and no wider (its passes read it with
// texelFetch), or its layer left uncleared (its last pass writes every
// pixel) says so (RenderSequence.hpp):
//
//   static constexpr RenderOptions renderOptions{.depthBuffer = true, .multisample = true};
//
// Global set-up writes the row's version and flags and makes the contexts.
// An effect that adds its flags to the host's, or registers with the
// host's AEGP layer first, says so (SetupOptions.hpp):
//
//   static constexpr SetupOptions setupOptions{.addToHostOutFlags = true,
//                                              .aegpRegistrationName = "..."};
//
// Smart pre-render needs nothing from the effect: the input layer is checked
// out for the host's request and the rectangles joined (ResultRect.hpp).
//
// Other commands, when the effect handles them:
//   static void beforeGlobalSetup(const CommandContext &);
//   static PF_Err userChangedParam(Renderer &, const CommandContext &);
//   static PF_Err updateParamsUI(Renderer &, const CommandContext &);
//   static PF_Err event(Renderer &, const CommandContext &);
//   static PF_Err otherCommand(Renderer &, const CommandContext &);
//                         any other command its row lists (private ones)
// A command the effect's row lists but that has no handler returns 0; a row
// that lists a render command needs Renderer::render. A handler is optional,
// but one that is declared must have exactly its signature: a near miss
// (a missing const, another renderer type) does not compile, where it would
// otherwise be taken for no handler at all.
#pragma once

#include "framework/plugin/EffectPluginBase.hpp"
#include "framework/plugin/ParamDeclaration.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/plugin/RenderSequence.hpp"

#include <memory>
#include <type_traits>

namespace Orvyn {

template <class Effect>
class EffectPlugin final : public EffectPluginBase {
public:
    using Renderer = typename Effect::Renderer;

    // Runs at library load: the renderer exists before any command, and
    // makes no GL call until its first render.
    EffectPlugin()
        : EffectPluginBase(Effect::identity, renderOptions(), setupOptions()),
          renderer_(std::make_unique<Renderer>())
    {
    }

private:
    // Whether the effect declares the handler, checked against the one
    // signature it may have. Overloaded or template handlers are not
    // supported: each handler is one static function.
    template <class Declared, class Expected>
    static constexpr bool declares()
    {
        static_assert(std::is_same_v<Declared, Expected>,
                      "an optional handler of the effect is declared with the wrong signature "
                      "(see EffectPlugin.hpp for each one's)");
        return true;
    }
    using Handler = PF_Err (*)(Renderer &, const CommandContext &);
    using ContextHandler = PF_Err (*)(const CommandContext &);
    using Hook = void (*)(const CommandContext &);

    static constexpr bool kSetsUpParameters = [] {
        if constexpr (requires { &Effect::setupParameters; })
            return declares<decltype(&Effect::setupParameters), ContextHandler>();
        return false;
    }();
    static constexpr bool kPreparesGlobalSetup = [] {
        if constexpr (requires { &Effect::beforeGlobalSetup; })
            return declares<decltype(&Effect::beforeGlobalSetup), Hook>();
        return false;
    }();
    static constexpr bool kHandlesUserChange = [] {
        if constexpr (requires { &Effect::userChangedParam; })
            return declares<decltype(&Effect::userChangedParam), Handler>();
        return false;
    }();
    static constexpr bool kUpdatesParamsUI = [] {
        if constexpr (requires { &Effect::updateParamsUI; })
            return declares<decltype(&Effect::updateParamsUI), Handler>();
        return false;
    }();
    static constexpr bool kHandlesEvents = [] {
        if constexpr (requires { &Effect::event; })
            return declares<decltype(&Effect::event), Handler>();
        return false;
    }();
    static constexpr bool kHandlesOtherCommands = [] {
        if constexpr (requires { &Effect::otherCommand; })
            return declares<decltype(&Effect::otherCommand), Handler>();
        return false;
    }();

    static constexpr bool kDraws = requires(Renderer &r, const RenderFrame &frame) { r.render(frame); };
    static_assert(kDraws || (!Effect::identity.commands.contains(PF_Cmd_RENDER) &&
                             !Effect::identity.commands.contains(PF_Cmd_SMART_RENDER)),
                  "an effect that renders needs Renderer::render(const RenderFrame &)");

    // The passes' result: a renderer whose render returns nothing always
    // succeeds, one that returns a PF_Err has it returned by the command.
    static PF_Err drawPasses(Renderer &r, const RenderFrame &frame)
    {
        if constexpr (std::is_void_v<decltype(r.render(frame))>) {
            r.render(frame);
            return PF_Err_NONE;
        } else {
            return r.render(frame);
        }
    }

    static constexpr RenderOptions renderOptions()
    {
        if constexpr (requires { Effect::renderOptions; })
            return Effect::renderOptions;
        else
            return RenderOptions{};
    }

    static constexpr SetupOptions setupOptions()
    {
        if constexpr (requires { Effect::setupOptions; })
            return Effect::setupOptions;
        else
            return SetupOptions{};
    }

    PF_Err setupParameters(const CommandContext &ctx) override
    {
        if constexpr (kSetsUpParameters)
            return Effect::setupParameters(ctx);
        else
            return addParameters(*ctx.in_data, *ctx.out_data, Effect::parameters);
    }

    void beforeGlobalSetup(const CommandContext &ctx) override
    {
        if constexpr (kPreparesGlobalSetup)
            Effect::beforeGlobalSetup(ctx);
    }

    PF_Err effectCommand(const CommandContext &ctx) override
    {
        Renderer &r = *renderer_;
        switch (ctx.cmd) {
        case PF_Cmd_RENDER:
            if constexpr (kDraws)
                return renderSequence().render(ctx, [&r](const RenderFrame &frame) { return drawPasses(r, frame); });
            break;
        case PF_Cmd_SMART_PRE_RENDER:
            return RenderSequence::smartPreRender(ctx);
        case PF_Cmd_SMART_RENDER:
            if constexpr (kDraws)
                return renderSequence().smartRender(ctx,
                                                   [&r](const RenderFrame &frame) { return drawPasses(r, frame); });
            break;
        case PF_Cmd_USER_CHANGED_PARAM:
            if constexpr (kHandlesUserChange)
                return Effect::userChangedParam(r, ctx);
            break;
        case PF_Cmd_UPDATE_PARAMS_UI:
            if constexpr (kUpdatesParamsUI)
                return Effect::updateParamsUI(r, ctx);
            break;
        case PF_Cmd_EVENT:
            if constexpr (kHandlesEvents)
                return Effect::event(r, ctx);
            break;
        default:
            if constexpr (kHandlesOtherCommands)
                return Effect::otherCommand(r, ctx);
            break;
        }
        return PF_Err_NONE;
    }

    void deleteRenderer() noexcept override { renderer_.reset(); }

    std::unique_ptr<Renderer> renderer_;
};

} // namespace Orvyn

#define QX_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Defines the plug-in's object (made at library load), its entry point and
// its PiPL record. Use once, in the plug-in's own source file.
#define QX_EFFECT_PLUGIN(EffectClass)                                                              \
    namespace {                                                                                    \
    ::Orvyn::EffectPlugin<EffectClass> qxPlugin;                                                   \
    }                                                                                              \
    QX_PLUGIN_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData *in_data, PF_OutData *out_data,  \
                                           PF_ParamDef *params[], PF_LayerDef *output,             \
                                           void *extra)                                            \
    {                                                                                              \
        return qxPlugin.entryPoint({cmd, in_data, out_data, params, output, extra});               \
    }                                                                                              \
    QX_PLUGIN_EXPORT constinit const PF_PiPL PiPLResource = ::Orvyn::makePiPL(EffectClass::identity)
