#include "framework/plugin/RenderSequence.hpp"

#include "framework/plugin/RenderContextScope.hpp"
#include "framework/plugin/RenderLayerScope.hpp"
#include "framework/plugin/ResultRect.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "hostapi/suite_holder.hpp"

namespace Orvyn {

namespace {

[[noreturn]] void fail(PF_Err code)
{
    throw static_cast<int>(code);
}

// A world there is something to render from or into. A layer set to none,
// an empty output request or a zero-sized layer gives none of these.
bool holdsPixels(const PF_EffectWorld *world)
{
    return world != nullptr && world->data != nullptr && world->width > 0 && world->height > 0;
}

PF_PixelFormat askPixelFormat(PF_InData &in_data, const PF_EffectWorld &world)
{
    SuiteHolder<PF_WorldSuite2> worlds(in_data.pica_basicP);
    PF_PixelFormat format = PF_PixelFormat_INVALID;
    if (const PF_Err err = worlds->PF_GetPixelFormat(&world, &format))
        fail(err);
    return format;
}

} // namespace

PF_Err RenderSequence::render(const CommandContext &ctx, const DrawPasses &passes)
{
    if (ctx.params == nullptr || ctx.params[0] == nullptr || ctx.output == nullptr)
        fail(PF_Err_BAD_CALLBACK_PARAM);
    PF_EffectWorld &input = ctx.params[0]->u.ld;
    if (!holdsPixels(&input) || !holdsPixels(ctx.output))
        return PF_Err_NONE;
    return run(ctx, input, *ctx.output, passes);
}

PF_Err RenderSequence::smartPreRender(const CommandContext &ctx)
{
    auto *extra = ctx.extraAs<PF_PreRenderExtra>();
    if (extra == nullptr || extra->input == nullptr || extra->output == nullptr || extra->cb == nullptr ||
        extra->cb->checkout_layer == nullptr)
        fail(PF_Err_BAD_CALLBACK_PARAM);

    const PF_InData &in = *ctx.in_data;
    PF_RenderRequest request = extra->input->output_request;
    PF_CheckoutResult checkedOut{};
    if (const PF_Err err = extra->cb->checkout_layer(in.effect_ref, 0, 0, &request, in.current_time,
                                                     in.time_step, in.time_scale, &checkedOut))
        return err;
    joinResultRect(extra->output->result_rect, checkedOut.result_rect);
    joinResultRect(extra->output->max_result_rect, checkedOut.max_result_rect);
    return PF_Err_NONE;
}

PF_Err RenderSequence::smartRender(const CommandContext &ctx, const DrawPasses &passes)
{
    auto *extra = ctx.extraAs<PF_SmartRenderExtra>();
    if (extra == nullptr || extra->cb == nullptr || extra->cb->checkout_layer_pixels == nullptr ||
        extra->cb->checkout_output == nullptr)
        fail(PF_Err_BAD_CALLBACK_PARAM);

    // Checked out before any GL work, so a refusal costs nothing.
    PF_EffectWorld *input = nullptr;
    PF_EffectWorld *output = nullptr;
    if (const PF_Err err = extra->cb->checkout_layer_pixels(ctx.in_data->effect_ref, 0, &input))
        return err;
    if (const PF_Err err = extra->cb->checkout_output(ctx.in_data->effect_ref, &output))
        return err;
    if (!holdsPixels(input) || !holdsPixels(output))
        return PF_Err_NONE;
    return run(ctx, *input, *output, passes);
}

PF_Err RenderSequence::run(const CommandContext &ctx, PF_EffectWorld &input, PF_EffectWorld &output,
                           const DrawPasses &passes)
{
    PF_InData &in_data = *ctx.in_data;
    // Asked before any GL work: a host that cannot say ends the command
    // without a context being touched.
    const PF_PixelFormat format = hostPixelFormat_ ? askPixelFormat(in_data, input) : PF_PixelFormat_ARGB32;

    std::lock_guard renderLock(mutex_);
    RenderContextScope glScope;

    const int width = input.width;
    const int height = input.height;
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(width, height, options_.multisample, renderColourFormat(format));
    RenderLayerScope layer(target, options_.depthBuffer, options_.layerContents);

    PixelTransfer transfer;
    uploadTexture(format, input, in_data, transfer, input_, options_.inputFormat);
    const PF_Err passesResult =
        passes(RenderFrame{in_data, ctx.params, input_.texture.name(), width, height, transfer, target});

    target.composite(transfer.multiplier16bit);
    readbackToWorld(width, height, input, output, in_data, transfer);
    // Step 11 is glScope's end, after the layer scope's: whatever it still
    // has to pop goes in our context, not the host's.
    return passesResult;
}

} // namespace Orvyn
