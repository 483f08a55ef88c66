// The render commands every plug-in shares: RENDER, SMART_PRE_RENDER and
// SMART_RENDER. A render takes the input layer into a texture, lets the
// effect draw its passes into the render target's layer, and writes the
// result into the host's output world:
//
//   1. the per-render values start as 8-bit (multiplier16bit 1.0);
//   2. the host's GL context is saved;
//   3. this thread's context is made current (made on its first render);
//   4. width and height are the input's;
//   5. the render target is sized to them and bound, one layer pushed
//      (cleared, unless the effect's passes overwrite it);
//   6. the input is uploaded in the render's pixel format, into a texture
//      kept from render to render;
//   7. the effect draws its passes (and may give a result of its own);
//   8. (the input texture is kept for the next render);
//   9. the layer is composited into the base buffer;
//  10. the base buffer is read back into the output world;
//  11. GL is flushed and the host's context made current again.
//
// The command returns 0, or the non-zero result the passes gave: an effect
// that could not read a parameter still renders, and reports that only once
// the output is written.
//
// Steps 2 to 11 run under one plug-in-wide mutex: renders may come on
// several host threads, and they share one render target and one renderer.
// However a render ends, the layers it pushed and the textures it made are
// gone and the host's context is current again.
#pragma once

#include "framework/plugin/CommandContext.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "framework/render/PixelTransfer.hpp"

#include <functional>
#include <mutex>

namespace Orvyn {

// What an effect asks of the framework's render besides its passes.
struct RenderOptions {
    // A depth buffer with the render's layer (effects that draw meshes).
    bool depthBuffer = false;
    // A multisampled layer, for effects whose passes draw geometry with
    // edges (meshes, anti-aliased shapes). Passes that cover the layer with
    // one quad give every sample the same value: their layer is single-
    // sample, and one pass that needs samples can still push a multisampled
    // layer of its own (OpenglRenderTarget::pushLayer).
    bool multisample = false;
    // How the input layer is held: Exact (as deep as the world, a quarter of
    // the bytes at 8 bits) for effects whose passes read it only through
    // texelFetch (texelAtFragment, or the premultiplied reads, which mix the
    // texels they fetch in float); Float for those that let the sampler
    // filter it, which filters an 8-bit texture with 8-bit weights.
    UploadFormat inputFormat = UploadFormat::Float;
    // What the layer holds when the passes begin: transparent black, or, for
    // an effect whose last pass writes every pixel of the layer with
    // blending off (one quad over the whole frame), whatever its storage
    // held (Overwritten): clearing a full frame first would cost a pass of
    // its own.
    OpenglRenderTarget::OldContents layerContents = OpenglRenderTarget::OldContents::Cleared;
};

// The options of an effect whose passes filter what they read (linear reads
// between texels, or at texel centres where a filtered read is not exact):
// on a single-sample layer such values can move by a rounding step, so it
// keeps the multisampled layer it has always rendered into, byte for byte.
// Its reads mix texels they fetch themselves (premultipliedBilinear), so the
// input goes up as deep as the world, the same values as float storage.
inline constexpr RenderOptions kFilteredReadOptions{.multisample = true, .inputFormat = UploadFormat::Exact};

class RenderSequence {
public:
    // Draws the effect's passes; a non-zero result is returned by the
    // command after the read-back.
    using DrawPasses = std::function<PF_Err(const RenderFrame &)>;

    // `hostPixelFormat`: the input's format is asked from "PF World Suite"
    // 2 (plug-ins that declare deep or float colour); otherwise every world
    // is taken as 8-bit.
    RenderSequence(bool hostPixelFormat, RenderOptions options)
        : hostPixelFormat_(hostPixelFormat), options_(options)
    {
    }

    RenderSequence(const RenderSequence &) = delete;
    RenderSequence &operator=(const RenderSequence &) = delete;

    // RENDER: params[0]'s layer into the output world.
    PF_Err render(const CommandContext &ctx, const DrawPasses &passes);

    // SMART_PRE_RENDER: checks out the input layer for the host's output
    // request and reports what it can fill. The checkout's error is
    // returned unchanged.
    static PF_Err smartPreRender(const CommandContext &ctx);

    // SMART_RENDER: the checked-out input into the checked-out output. A
    // checkout's error is returned unchanged; a checkout that succeeds
    // without a world holding pixels leaves nothing to render (0).
    PF_Err smartRender(const CommandContext &ctx, const DrawPasses &passes);

    // Held by every render from step 2 to 11, and by global set-down while
    // the render target and the renderer go.
    std::mutex &mutex() noexcept { return mutex_; }

    // Global set-down, with a context of ours current (or none): the kept
    // input texture goes.
    void release() noexcept { input_ = {}; }

private:
    PF_Err run(const CommandContext &ctx, PF_EffectWorld &input, PF_EffectWorld &output,
               const DrawPasses &passes);

    const bool hostPixelFormat_;
    const RenderOptions options_;
    std::mutex mutex_;
    KeptTexture input_; // guarded by mutex_
};

} // namespace Orvyn
