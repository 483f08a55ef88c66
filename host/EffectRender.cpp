// The render commands: RENDER, and SMART_PRE_RENDER then SMART_RENDER for
// an effect that renders smart. Each runs on its own CommandCall, so one
// effect renders on several threads at once.
#include "host/Effect.hpp"

#include "host/HostError.hpp"
#include "host/SmartRenderCallbacks.hpp"

#include <cstring>

namespace Orvyn::Host {

namespace {

// Channel depth in bits, as both smart-render input structures want it. Every format other than
// the two named here, ARGB128 among them, reports 32.
A_short bitDepth(const World &world)
{
    switch (world.format()) {
    case PF_PixelFormat_ARGB32:
        return 8;
    case PF_PixelFormat_ARGB64:
        return 16;
    default:
        return 32;
    }
}

} // namespace

// Compares the world's format with the depth flags the effect declares and throws on a mismatch;
// `role` only words the message. An ARGB32 world passes for any effect.
void Effect::checkWorldDepth(const World &world, const char *role) const
{
    const PiPLInfo &info = pipl();
    const bool deep = (info.outFlags & PF_OutFlag_DEEP_COLOR_AWARE) != 0;
    // Float takes two flags: an effect that sets FLOAT_COLOR_AWARE without SUPPORTS_SMART_RENDER
    // is still refused an ARGB128 world.
    const bool floating = (info.outFlags2 & PF_OutFlag2_FLOAT_COLOR_AWARE) != 0 &&
                          (info.outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
    const PF_PixelFormat format = world.format();
    if ((format == PF_PixelFormat_ARGB64 && !deep) || (format == PF_PixelFormat_ARGB128 && !floating))
        throw HostError("\"" + info.name + "\" does not take a " + formatName(format) + " " + role + " world");
}

// `smart` is the kind of command about to be sent and must equal the effect's declared flag, so an
// effect takes either render() or the smart pair, not both.
void Effect::requireSmart(const char *command, bool smart) const
{
    requireParamsSetUp(command);
    const bool declared = (pipl().outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
    if (declared && !smart)
        throw HostError("\"" + pipl().name + "\" renders through smart render, not the render command");
    if (!declared && smart)
        throw HostError("\"" + pipl().name + "\" does not support smart render");
}

// Common last step of the three commands. call.input must be set, since it is dereferenced
// unchecked; call.output is null for a pre-render. Depths are checked first, so a refused world
// throws before the stored layer size changes or the plug-in runs.
CommandRecord Effect::renderWith(CommandCall &call, void *extra, PF_LayerDef *outputDef)
{
    checkWorldDepth(*call.input, "input");
    if (call.output != nullptr)
        checkWorldDepth(*call.output, "output");
    {
        // What later commands outside a render take as the layer's size.
        std::lock_guard lock(mutex_);
        // Renders on other threads write these members too. The lock ends before dispatch, so it
        // does not make one render wait for another.
        geometry_.width = call.geometry.width;
        geometry_.height = call.geometry.height;
        params_.setLayerSize(call.geometry.width, call.geometry.height);
    }
    // Must live until dispatch returns, because the plug-in is given a pointer into it.
    ParamArray params = makeParamArray(call);
    return dispatch(call, extra, params.pointers.data(), outputDef);
}

CommandRecord Effect::render(World &input, World &output)
{
    return render(input, output, time_);
}

CommandRecord Effect::render(World &input, World &output, const CommandTime &time)
{
    requireSmart("render", false);
    auto call = newCall(PF_Cmd_RENDER, time, &input);
    call->input = &input;
    call->output = &output;
    PF_LayerDef *outputDef = output.def();
    if (const auto refusal = injection_.outputPixelRefusal()) {
        // A stand-in whose pixels the host refuses; the output stays as it was.
        auto standIn = std::make_unique<World>(output.width(), output.height(), output.format());
        standIn->refusePixelData(*refusal);
        outputDef = standIn->def();
        // The call takes ownership, which keeps outputDef valid after this block ends.
        call->layerCopies.push_back(std::move(standIn));
    }
    return renderWith(*call, nullptr, outputDef);
}

CommandRecord Effect::smartPreRender(World &input, const PF_RenderRequest *request)
{
    return smartPreRender(input, time_, request);
}

CommandRecord Effect::smartPreRender(World &input, const CommandTime &time, const PF_RenderRequest *request)
{
    requireSmart("smart pre-render", true);
    PF_PreRenderInput preInput{};
    // Without a request the whole input is asked for: a 640 by 480 world gives the rectangle 0, 0,
    // 640, 480.
    preInput.output_request = request != nullptr ? *request : PF_RenderRequest{{0, 0, input.width(), input.height()}, 0xF, 0};
    preInput.bitdepth = bitDepth(input);
    // Both rectangles start empty; the plug-in makes them what it renders.
    PF_PreRenderOutput preOutput;
    std::memset(&preOutput, 0, sizeof preOutput);
    PF_PreRenderCallbacks callbacks = preRenderCallbacks();
    PF_PreRenderExtra extra{&preInput, &preOutput, &callbacks};

    auto call = newCall(PF_Cmd_SMART_PRE_RENDER, time, &input);
    call->input = &input;
    {
        std::lock_guard lock(mutex_);
        // Dropped before the command runs, so that after a failure smartRender() finds no entry
        // instead of an outdated one.
        preRenders_.erase(&input);
    }
    CommandRecord record = renderWith(*call, &extra, nullptr);
    if (record.returnCode == PF_Err_NONE) {
        std::lock_guard lock(mutex_);
        PreRender done{preOutput, std::move(call->layerCheckouts)};
        lastPreRender_ = done;
        // The key is the address of the World, so smartRender() has to be given the same object,
        // not an equal copy.
        preRenders_[&input] = std::move(done);
    }
    return record;
}

CommandRecord Effect::smartRender(World &input, World &output)
{
    return smartRender(input, output, time_);
}

CommandRecord Effect::smartRender(World &input, World &output, const CommandTime &time)
{
    requireSmart("smart render", true);
    PreRender preRender;
    {
        std::lock_guard lock(mutex_);
        auto found = preRenders_.find(&input);
        if (found == preRenders_.end())
            throw HostError("\"" + pipl().name + "\": smart render without a successful pre-render of that input");
        // Works on a copy, so another thread may replace the entry once the lock is gone.
        preRender = found->second;
    }
    PF_SmartRenderInput smartInput{};
    smartInput.output_request = PF_RenderRequest{{0, 0, output.width(), output.height()}, 0xF, 0};
    smartInput.bitdepth = bitDepth(output);
    // Passes on what the plug-in left in its pre-render output.
    smartInput.pre_render_data = preRender.output.pre_render_data;
    PF_SmartRenderCallbacks callbacks = smartRenderCallbacks();
    PF_SmartRenderExtra extra{&smartInput, &callbacks};

    auto call = newCall(PF_Cmd_SMART_RENDER, time, &input);
    call->input = &input;
    call->output = &output;
    // Layers checked out during the pre-render carry over to this call; the stored entry keeps its
    // own list.
    call->layerCheckouts = std::move(preRender.checkouts);
    return renderWith(*call, &extra, nullptr);
}

} // namespace Orvyn::Host
