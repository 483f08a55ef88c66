// An effect becomes a plug-in through EffectPlugin<Effect> and the
// QX_EFFECT_PLUGIN macro, which defines the library's two exports.
//
// An effect class provides:
//   static constexpr const PluginIdentity &identity;   its row of the table
//   using Renderer = ...;                              one object per plug-in
//   static constexpr ParamSpec parameters[] = {...};   in index order, or
//   static PF_Err setupParameters(const CommandContext &);
// and, when it handles them:
//   static void beforeGlobalSetup(const CommandContext &);
//   static PF_Err render(Renderer &, const CommandContext &);      with this
//                                          thread's context current
//   static PF_Err preRender(Renderer &, const CommandContext &);
//   static PF_Err userChangedParam(Renderer &, const CommandContext &);
//   static PF_Err updateParamsUI(Renderer &, const CommandContext &);
//   static PF_Err event(Renderer &, const CommandContext &);
// A command the effect's row lists but that has no handler returns 0.
#pragma once

#include "framework/plugin/EffectPluginBase.hpp"
#include "framework/plugin/ParamSpec.hpp"
#include "framework/plugin/RenderContextScope.hpp"

#include <memory>

namespace Orvyn {

template <class Effect>
class EffectPlugin final : public EffectPluginBase {
public:
    using Renderer = typename Effect::Renderer;

    // Runs at library load: the renderer exists before any command, and
    // makes no GL call until its first render.
    EffectPlugin() : EffectPluginBase(Effect::identity), renderer_(std::make_unique<Renderer>()) {}

private:
    PF_Err setupParameters(const CommandContext &ctx) override
    {
        if constexpr (requires { Effect::setupParameters(ctx); })
            return Effect::setupParameters(ctx);
        else
            return addParameters(*ctx.in_data, *ctx.out_data, Effect::parameters);
    }

    void beforeGlobalSetup(const CommandContext &ctx) override
    {
        if constexpr (requires { Effect::beforeGlobalSetup(ctx); })
            Effect::beforeGlobalSetup(ctx);
    }

    PF_Err effectCommand(const CommandContext &ctx) override
    {
        Renderer &r = *renderer_;
        switch (ctx.cmd) {
        case PF_Cmd_RENDER:
        case PF_Cmd_SMART_RENDER:
            if constexpr (requires { Effect::render(r, ctx); }) {
                RenderContextScope glScope;
                return Effect::render(r, ctx);
            }
            break;
        case PF_Cmd_SMART_PRE_RENDER:
            if constexpr (requires { Effect::preRender(r, ctx); })
                return Effect::preRender(r, ctx);
            break;
        case PF_Cmd_USER_CHANGED_PARAM:
            if constexpr (requires { Effect::userChangedParam(r, ctx); })
                return Effect::userChangedParam(r, ctx);
            break;
        case PF_Cmd_UPDATE_PARAMS_UI:
            if constexpr (requires { Effect::updateParamsUI(r, ctx); })
                return Effect::updateParamsUI(r, ctx);
            break;
        case PF_Cmd_EVENT:
            if constexpr (requires { Effect::event(r, ctx); })
                return Effect::event(r, ctx);
            break;
        default:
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
