/*
 * Fills the function tables for smart pre-render and smart render and holds the Effect methods
 * behind them. A call enters through a C function that logs it, finds the effect and refuses null
 * pointers; the Effect method then works on the CommandCall of the calling thread. Pre-render
 * checks layers out under an id, and the render uses that id to fetch the pixels and check them
 * in, with a count per id. The methods look for calls out of place first, then for an injected
 * failure, and change the call's records after that, so a failed call is not counted.
 */
#include "host/SmartRenderCallbacks.hpp"

#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/Effect.hpp"
#include "host/HostError.hpp"
#include "host/WorldResample.hpp"

#include <algorithm>
#include <string>

namespace Orvyn::Host {

namespace {

PF_Err checkoutLayer(PF_ProgPtr ref, PF_ParamIndex index, A_long checkoutId, const PF_RenderRequest *request,
                     A_long time, A_long step, A_u_long scale, PF_CheckoutResult *result)
{
    return guardCallback("checkout_layer", [&]() -> PF_Err {
        logHostCall("checkout_layer(" + std::to_string(index) + ", " + std::to_string(checkoutId) + ")");
        Effect *effect = effectOrReport(ref, "checkout_layer");
        if (effect == nullptr || request == nullptr || result == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return effect->checkoutLayer(index, checkoutId, *request, CommandTime{time, step, scale}, result);
    });
}

PF_Err checkoutLayerPixels(PF_ProgPtr ref, A_long checkoutId, PF_EffectWorld **pixels)
{
    return guardCallback("checkout_layer_pixels", [&]() -> PF_Err {
        logHostCall("checkout_layer_pixels(" + std::to_string(checkoutId) + ")");
        Effect *effect = effectOrReport(ref, "checkout_layer_pixels");
        if (effect == nullptr || pixels == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return effect->checkoutLayerPixels(checkoutId, pixels);
    });
}

PF_Err checkinLayerPixels(PF_ProgPtr ref, A_long checkoutId)
{
    return guardCallback("checkin_layer_pixels", [&]() -> PF_Err {
        logHostCall("checkin_layer_pixels(" + std::to_string(checkoutId) + ")");
        Effect *effect = effectOrReport(ref, "checkin_layer_pixels");
        return effect == nullptr ? PF_Err_BAD_CALLBACK_PARAM : effect->checkinLayerPixels(checkoutId);
    });
}

PF_Err checkoutOutput(PF_ProgPtr ref, PF_EffectWorld **world)
{
    return guardCallback("checkout_output", [&]() -> PF_Err {
        logHostCall("checkout_output");
        Effect *effect = effectOrReport(ref, "checkout_output");
        if (effect == nullptr || world == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return effect->checkoutOutput(world);
    });
}

} // namespace

PF_PreRenderCallbacks preRenderCallbacks()
{
    PF_PreRenderCallbacks callbacks{};
    callbacks.checkout_layer = checkoutLayer;
    return callbacks;
}

PF_SmartRenderCallbacks smartRenderCallbacks()
{
    PF_SmartRenderCallbacks callbacks{};
    callbacks.checkout_layer_pixels = checkoutLayerPixels;
    callbacks.checkin_layer_pixels = checkinLayerPixels;
    callbacks.checkout_output = checkoutOutput;
    return callbacks;
}

// On success `*result` is filled and the checkout recorded; on an error both stay as they were. An
// index that is absent or not a layer gives an error without a reported violation.
PF_Err Effect::checkoutLayer(PF_ParamIndex index, A_long checkoutId, const PF_RenderRequest &request,
                             const CommandTime &time, PF_CheckoutResult *result)
{
    CommandCall *call = callOnThisThread();
    if (call == nullptr || call->frame.command() != PF_Cmd_SMART_PRE_RENDER) {
        reportViolation("checkout_layer outside smart pre-render");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (auto failure = injection_.nextFailure("checkout_layer"))
        return *failure;
    if (!params_.contains(index) || params_.at(index).type() != PF_Param_LAYER)
        return PF_Err_INVALID_INDEX;
    const PF_EffectWorld world = layerWorld(*call, index, PF_LayerDefault_NONE, call->layerCopies);
    // A layer without pixels gets a zero rectangle, and the checkout still succeeds.
    const PF_LRect bounds{0, 0, world.data != nullptr ? world.width : 0, world.data != nullptr ? world.height : 0};
    PF_CheckoutResult out{};
    out.max_result_rect = bounds;
    // Cuts the request to the layer: a 100 x 50 layer asked for left 80, top -10, right 120,
    // bottom 30 gives 80, 0, 100, 30, while max_result_rect stays the full 100 x 50.
    out.result_rect = PF_LRect{std::max(bounds.left, request.rect.left), std::max(bounds.top, request.rect.top),
                               std::min(bounds.right, request.rect.right),
                               std::min(bounds.bottom, request.rect.bottom)};
    // A request beside the layer leaves the edges crossed, such as left 120 with right 100; zeros
    // give an empty result one form.
    if (out.result_rect.left >= out.result_rect.right || out.result_rect.top >= out.result_rect.bottom)
        out.result_rect = PF_LRect{0, 0, 0, 0};
    out.ref_width = bounds.right;
    out.ref_height = bounds.bottom;
    *result = out;
    // An id used again replaces its earlier checkout.
    call->layerCheckouts[checkoutId] = LayerCheckout{index, request, time};
    return PF_Err_NONE;
}

// `*pixels` stays null unless a world is handed out, so an error leaves no stale pointer with the
// plug-in.
PF_Err Effect::checkoutLayerPixels(A_long checkoutId, PF_EffectWorld **pixels)
{
    *pixels = nullptr;
    CommandCall *call = callOnThisThread();
    const bool known = call != nullptr && call->layerCheckouts.count(checkoutId) != 0;
    if (call == nullptr || call->frame.command() != PF_Cmd_SMART_RENDER || !known) {
        reportViolation("checkout_layer_pixels of checkout " + std::to_string(checkoutId) +
                        ", which the pre-render did not check out");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (auto failure = injection_.nextFailure("checkout_layer_pixels"))
        return *failure;
    // Counted before the null-pixels case returns: that case reports success, so a later check-in
    // of the id has to be accepted.
    ++call->layerPixelsOut[checkoutId];
    if (injection_.nullLayerPixels())
        return PF_Err_NONE;
    const PF_ParamIndex index = call->layerCheckouts.at(checkoutId).index;
    // The record is kept in the call because its address goes to the plug-in. Fetching an id twice
    // refills the same record and raises the count to two.
    PF_EffectWorld &world = call->layerPixels[checkoutId];
    world = layerWorld(*call, index, PF_LayerDefault_NONE, call->layerCopies);
    *pixels = &world;
    return PF_Err_NONE;
}

PF_Err Effect::checkinLayerPixels(A_long checkoutId)
{
    CommandCall *call = callOnThisThread();
    auto out = call != nullptr ? call->layerPixelsOut.find(checkoutId) : decltype(call->layerPixelsOut.end()){};
    // An id checked in down to zero keeps its entry, so a missing entry and a count of zero both
    // mean that nothing is out. The null test must come first, as `out` belongs to no container
    // then.
    if (call == nullptr || out == call->layerPixelsOut.end() || out->second == 0) {
        reportViolation("checkin_layer_pixels of checkout " + std::to_string(checkoutId) + ", which is not checked out");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (auto failure = injection_.nextFailure("checkin_layer_pixels"))
        return *failure;
    --out->second;
    return PF_Err_NONE;
}

PF_Err Effect::checkoutOutput(PF_EffectWorld **output)
{
    *output = nullptr;
    CommandCall *call = callOnThisThread();
    if (call == nullptr || call->frame.command() != PF_Cmd_SMART_RENDER || call->output == nullptr) {
        reportViolation("checkout_output outside smart render");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (auto failure = injection_.nextFailure("checkout_output"))
        return *failure;
    if (injection_.nullOutputWorld())
        return PF_Err_NONE;
    // Copies the record, not the pixels: what the plug-in writes reaches the output through the
    // same data pointer, while changes to the record's fields stay in the copy.
    call->smartOutput = *call->output->def();
    if (const auto refusal = injection_.outputPixelRefusal()) {
        // A copy whose pixels the host refuses; the output stays untouched.
        auto copy = std::make_unique<World>(call->output->width(), call->output->height(), call->output->format());
        copy->refusePixelData(*refusal);
        call->smartOutput = *copy->def();
        // The record just taken points at this world's pixels and tag, so the call must own it
        // from here on; the move does not change its address.
        call->layerCopies.push_back(std::move(copy));
    }
    *output = &call->smartOutput;
    return PF_Err_NONE;
}

} // namespace Orvyn::Host
