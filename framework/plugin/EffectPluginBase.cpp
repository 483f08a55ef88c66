#include "framework/plugin/EffectPluginBase.hpp"

#include "framework/gl/ContextRegistry.hpp"
#include "framework/gl/GlRefusal.hpp"
#include "framework/gl/OpenGLFault.hpp"
#include "framework/gl/SavedContextGuard.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "hostapi/suite_holder.hpp"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Orvyn {

PF_Err EffectPluginBase::entryPoint(const CommandContext &ctx) noexcept
{
    if (!identity_.commands.contains(ctx.cmd))
        return PF_Err_NONE;
    try {
        return dispatch(ctx);
    } catch (const GlRefusal &refusal) {
        // The user learns why nothing was drawn: the host shows the message.
        if (ctx.out_data != nullptr) {
            const std::size_t length = std::min<std::size_t>(std::strlen(refusal.what()), PF_MAX_EFFECT_MSG_LEN);
            std::memcpy(ctx.out_data->return_msg, refusal.what(), length);
            ctx.out_data->return_msg[length] = '\0';
        }
        return refusal.code();
    } catch (...) {
        // A raised host error code, a context that could not be made, memory
        // that could not be allocated, a failed lock: whatever it was, the
        // host only learns that the command failed, and it must never see an
        // exception cross its C boundary.
        return PF_Err_BAD_CALLBACK_PARAM;
    }
}

PF_Err EffectPluginBase::dispatch(const CommandContext &ctx)
{
    switch (ctx.cmd) {
    case PF_Cmd_ABOUT:
        return about(ctx);
    case PF_Cmd_GLOBAL_SETUP:
        return globalSetup(ctx);
    case PF_Cmd_GLOBAL_SETDOWN:
        return globalSetdown();
    case PF_Cmd_PARAMS_SETUP:
        return setupParameters(ctx);
    default:
        return effectCommand(ctx);
    }
}

PF_Err EffectPluginBase::about(const CommandContext &ctx)
{
    SuiteHolder<PF_ANSICallbacksSuite1> ansi(ctx.in_data->pica_basicP);
    ansi->sprintf(ctx.out_data->return_msg, "%s v%d.%d\r%s", identity_.aboutName,
                  static_cast<int>(PF_VERSION_MAJOR(identity_.versionWord)),
                  static_cast<int>(PF_VERSION_MINOR(identity_.versionWord)), identity_.aboutName);
    return PF_Err_NONE;
}

PF_Err EffectPluginBase::globalSetup(const CommandContext &ctx)
{
    ctx.out_data->my_version = identity_.versionWord;
    if (setupOptions_.addToHostOutFlags)
        ctx.out_data->out_flags |= identity_.outFlags;
    else
        ctx.out_data->out_flags = identity_.outFlags;
    ctx.out_data->out_flags2 = identity_.outFlags2;

    // Held to the end of the command, as the registration's scope.
    SuiteHolder<AEGP_UtilitySuite13> utility;
    if (setupOptions_.aegpRegistrationName != nullptr) {
        utility = SuiteHolder<AEGP_UtilitySuite13>(ctx.in_data->pica_basicP);
        // Its result changes nothing: the plug-in works the same unregistered.
        (void)utility->AEGP_RegisterWithAEGP(nullptr, setupOptions_.aegpRegistrationName, &aegpPluginId_);
    }

    beforeGlobalSetup(ctx);

    SavedContextGuard hostContext;
    ContextRegistry::startup();
    hostContext.restore();
    return PF_Err_NONE;
}

namespace {

// Makes the root current for the GL releases of set-down. Without a root (a
// failed global set-up) or when it cannot be made current, nothing may stay
// current either: the releases would land in the host's context. GL objects
// then go with the contexts that hold them.
void makeRootCurrent() noexcept
{
    if (AEOpenGLContext *root = ContextRegistry::rootContext()) {
        try {
            root->makeCurrent();
            return;
        } catch (const AESDK_OpenGL_Fault &) {
        }
    }
    qxglMakeCurrent(nullptr, nullptr);
}

} // namespace

PF_Err EffectPluginBase::globalSetdown()
{
    // No render may be using the target or the renderer while they go.
    std::lock_guard renderLock(renderSequence_.mutex());
    SavedContextGuard hostContext;
    // The render target's objects and the renderer's are deleted through GL
    // only while a context of ours is current; without one they are
    // forgotten and go with the contexts that hold them. Either way the
    // target's per-context caches are emptied before the contexts go, since
    // a later context may be given a deleted one's handle.
    makeRootCurrent();
    OpenglRenderTarget::instance().destroy();
    renderSequence_.release();
    deleteRenderer();
    ContextRegistry::shutdown();
    hostContext.restore();
    return PF_Err_NONE;
}

} // namespace Orvyn
