// The command sequence every plug-in shares: about, global set-up and
// set-down, parameter set-up, and the hand-off of every other command to the
// effect; the render commands run the render sequence held here, whose
// mutex is the plug-in's one render lock. Each plug-in holds one object of a
// class derived from this (see EffectPlugin.hpp), made when the library is
// loaded.
#pragma once

#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"
#include "framework/plugin/SetupOptions.hpp"

namespace Orvyn {

class EffectPluginBase {
public:
    // A plug-in that declares deep or float colour asks the host for each
    // input's pixel format; the others render every world as 8-bit.
    explicit EffectPluginBase(const PluginIdentity &identity, RenderOptions renderOptions = {},
                              SetupOptions setupOptions = {})
        : identity_(identity),
          setupOptions_(setupOptions),
          renderSequence_((identity.outFlags & PF_OutFlag_DEEP_COLOR_AWARE) != 0 ||
                              (identity.outFlags2 & PF_OutFlag2_FLOAT_COLOR_AWARE) != 0,
                          renderOptions)
    {
    }
    virtual ~EffectPluginBase() = default;

    EffectPluginBase(const EffectPluginBase &) = delete;
    EffectPluginBase &operator=(const EffectPluginBase &) = delete;

    // The body of EntryPointFunc. Nothing escapes it: any failure raised
    // during a command ends the command with PF_Err_BAD_CALLBACK_PARAM.
    PF_Err entryPoint(const CommandContext &ctx) noexcept;

    const PluginIdentity &identity() const noexcept { return identity_; }

protected:
    RenderSequence &renderSequence() noexcept { return renderSequence_; }

    // Parameter set-up beyond the common bookkeeping: add the parameters.
    virtual PF_Err setupParameters(const CommandContext &ctx) = 0;
    // Work an effect does at global set-up before the contexts exist.
    virtual void beforeGlobalSetup(const CommandContext &ctx) = 0;
    // Render, smart render, user-interface and event commands.
    virtual PF_Err effectCommand(const CommandContext &ctx) = 0;
    // Global set-down: the effect's renderer goes. Called with the root
    // context current when there is one.
    virtual void deleteRenderer() noexcept = 0;

private:
    PF_Err dispatch(const CommandContext &ctx);
    PF_Err about(const CommandContext &ctx);
    PF_Err globalSetup(const CommandContext &ctx);
    PF_Err globalSetdown();

    const PluginIdentity &identity_;
    const SetupOptions setupOptions_;
    RenderSequence renderSequence_;
    AEGP_PluginID aegpPluginId_ = 0; // kept as the host gave it, never read
};

} // namespace Orvyn
