// What an effect's passes are given for one render (see EffectPlugin.hpp).
//
// When the passes begin, the render target's multisample framebuffer is
// bound with one fresh layer cleared to transparent black (or holding
// anything, for an effect that asked for RenderOptions::layerContents
// Overwritten: its last pass writes every pixel), blending is off
// and multisampling on, the viewport covers width x height, no vertex array
// or array buffer is bound, texture unit 0 is active with nothing bound on
// it and the unpack row length is 0. The current program may be any: every
// pass makes its own current.
//
// When they return, that layer is the top of the target's stack again (after
// any render-to-texture they did, ended), holding premultiplied red, green,
// blue, alpha in 0..1, with the viewport back at full size. Textures made for
// this render only are deleted; the input texture is the framework's, kept
// for the next render.
#pragma once

#include "framework/math/Vector2d.hpp"
#include "framework/render/PixelTransfer.hpp"
#include "hostapi/hostapi.h"

#include <glbinding/gl/types.h>

namespace Orvyn {

class OpenglRenderTarget;

struct RenderFrame {
    // The command's in-data: parameters are checked out through it at
    // current_time, time_step and time_scale; downsample_x/_y scale pixel
    // sizes.
    PF_InData &inData;
    // The host's parameter array as the command received it (params[0] is
    // the input layer); a smart render may have none.
    PF_ParamDef **params;

    // The input layer as a texture (RGBA32F, or as deep as the world when
    // the effect asked for RenderOptions::inputFormat Exact) in the host's
    // channel order
    // (texel red = alpha) and row order (v = 0 on the top row); shaders
    // multiply by multiplier16bit and reorder with swapChannel.
    gl::GLuint inputTexture;
    int width;
    int height;

    // The input's pixel format, its layout in GL, and multiplier16bit.
    PixelTransfer transfer;

    // The plug-in's render target, for render-to-texture and its size.
    OpenglRenderTarget &target;

    // 65535/32768 for 16-bit input, 1.0 otherwise: the `multiplier16bit`
    // uniform of every pass that samples the input.
    float multiplier16bit() const { return transfer.multiplier16bit; }
    Vector2d size() const { return {static_cast<double>(width), static_cast<double>(height)}; }
};

} // namespace Orvyn
