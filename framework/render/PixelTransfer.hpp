// Pixels between host worlds and GL: the upload of a world into a texture
// and the read-back of the finished image into the output world, at each of
// the host's three pixel formats.
//
// Texels keep the host's channel order (red holds the host's alpha) and
// host row 0, the top of the image, is texture row 0: nothing is flipped.
// Shaders reorder with swapChannel and scale with multiplier16bit.
#pragma once

#include "framework/gl/GlObject.hpp"
#include "framework/render/KeptTexture.hpp"
#include "hostapi/hostapi.h"

#include <glbinding/gl/enum.h>

#include <cstddef>

namespace Orvyn {

// What an upload tells the rest of its render: how the world's pixels look
// to GL and the factor that brings 16-bit channels into 0..1.
struct PixelTransfer {
    PF_PixelFormat format = PF_PixelFormat_ARGB32;
    std::size_t bytesPerPixel = 4;
    gl::GLenum glType = gl::GL_UNSIGNED_BYTE;
    float multiplier16bit = 1.0f;
};

// The colour format of every buffer between the upload and the read-back of
// a render in `format`: GL_RGBA8, GL_RGBA16 or GL_RGBA32F, as deep as the
// world. Raises 516 for an unknown format.
gl::GLenum renderColourFormat(PF_PixelFormat format);

// How a world is held in GL once uploaded.
enum class UploadFormat {
    // GL_RGBA32F whatever the world: filtered reads (blurs, resampling,
    // look-up tables) interpolate at full float precision.
    Float,
    // As deep as the world and no wider (GL_RGBA8, GL_RGBA16, GL_RGBA32F):
    // a quarter of the bytes at 8 bits, for passes that read each texel
    // exactly (texelFetch), where the value is the same either way.
    Exact,
};

// Uploads the world into `kept` in `storage`, making its storage anew only
// when the size or the format changed. `transfer` gets the format's
// values. Raises 13 for a missing suite, 516 for an unknown format or a
// world whose pixels the host refuses, an iterate call's own error, and
// GlRefusal for a world larger than the GL's textures; every check comes
// before `kept` is touched, so a failure leaves it as it was.
void uploadTexture(PF_PixelFormat format, PF_EffectWorld &world, PF_InData &in_data, PixelTransfer &transfer,
                   KeptTexture &kept, UploadFormat storage);

// Copies width x height pixels of colour attachment 0 of the bound
// framebuffer into the output world, within the smaller of the two sizes:
// 8- and 16-bit pixels straight into the world's rows, float pixels through
// a host handle and the host's float iteration. Raises 13 for a missing
// suite, 4 when the host has no memory for the float read-back, 516 for an
// unknown format or refused pixels, and an iterate call's own error.
void readbackToWorld(int width, int height, PF_EffectWorld &input, PF_EffectWorld &output,
                     PF_InData &in_data, const PixelTransfer &transfer);

} // namespace Orvyn
