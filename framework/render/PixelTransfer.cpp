#include "framework/render/PixelTransfer.hpp"

#include "framework/gl/GlRefusal.hpp"
#include "framework/render/HostHandle.hpp"
#include "hostapi/suite_holder.hpp"

#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <vector>

namespace Orvyn {

using namespace gl33core;

namespace {

[[noreturn]] void fail(PF_Err code)
{
    throw static_cast<int>(code);
}

// The values every format gives the rest of its render. Anything but the
// three host formats is refused.
PixelTransfer transferFor(PF_PixelFormat format)
{
    PixelTransfer transfer;
    transfer.format = format;
    switch (format) {
    case PF_PixelFormat_ARGB32:
        transfer.bytesPerPixel = sizeof(PF_Pixel8);
        transfer.glType = GL_UNSIGNED_BYTE;
        break;
    case PF_PixelFormat_ARGB64:
        transfer.bytesPerPixel = sizeof(PF_Pixel16);
        transfer.glType = GL_UNSIGNED_SHORT;
        // GL reads a 16-bit channel as value / 65535; times this it is
        // value / 32768, the host's 0..1.
        transfer.multiplier16bit = 65535.0f / 32768.0f;
        break;
    case PF_PixelFormat_ARGB128:
        transfer.bytesPerPixel = sizeof(PF_PixelFloat);
        transfer.glType = GL_FLOAT;
        break;
    default:
        fail(PF_Err_BAD_CALLBACK_PARAM);
    }
    return transfer;
}

std::size_t pixelCount(A_long width, A_long height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// GL walks a world's rows by the pixel count of rowbytes; a row shorter
// than the image, or one that does not hold whole pixels, would send it
// outside the host's block.
void requireSoundRows(const PF_EffectWorld &world, std::size_t bytesPerPixel)
{
    if (world.width < 0 || world.height < 0 || world.rowbytes <= 0 ||
        static_cast<std::size_t>(world.rowbytes) % bytesPerPixel != 0 ||
        static_cast<std::size_t>(world.rowbytes) / bytesPerPixel < static_cast<std::size_t>(world.width))
        fail(PF_Err_BAD_CALLBACK_PARAM);
}

// The first pixel of an 8- or 16-bit world. A host that refuses (a world of
// another depth, one without pixels) ends the command rather than handing
// GL a null pointer.
template <class Pixel>
Pixel *firstPixel(PF_InData &in_data, PF_EffectWorld &world)
{
    PF_UtilCallbacks *utils = in_data.utils;
    Pixel *first = nullptr;
    PF_Err err = PF_Err_BAD_CALLBACK_PARAM;
    if constexpr (std::is_same_v<Pixel, PF_Pixel8>) {
        if (utils != nullptr && utils->get_pixel_data8 != nullptr)
            err = utils->get_pixel_data8(&world, nullptr, &first);
    } else {
        if (utils != nullptr && utils->get_pixel_data16 != nullptr)
            err = utils->get_pixel_data16(&world, nullptr, &first);
    }
    if (err != PF_Err_NONE || first == nullptr)
        fail(PF_Err_BAD_CALLBACK_PARAM);
    return first;
}

// Float pixels travel through the host's iterate suite and a buffer of
// width x height pixels, row after row.
struct FloatStaging {
    PF_PixelFloat *pixels;
    A_long width;
    A_long height;

    bool holds(A_long x, A_long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    PF_PixelFloat &at(A_long x, A_long y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Upload: the destination is the input world itself, which is the host's,
// so `out` (the same pixel) is never written.
PF_Err copyPixelFloatIn(void *refcon, A_long x, A_long y, PF_PixelFloat *in, PF_PixelFloat *)
{
    const auto &staging = *static_cast<const FloatStaging *>(refcon);
    if (in != nullptr && staging.holds(x, y))
        staging.at(x, y) = *in;
    return PF_Err_NONE;
}

// Read-back: pixels of the output world outside the rendered size are left
// as they are, as the 8- and 16-bit copies leave them.
PF_Err copyPixelFloatOut(void *refcon, A_long x, A_long y, PF_PixelFloat *, PF_PixelFloat *out)
{
    const auto &staging = *static_cast<const FloatStaging *>(refcon);
    if (out != nullptr && staging.holds(x, y))
        *out = staging.at(x, y);
    return PF_Err_NONE;
}

void iterateFloat(PF_InData &in_data, PF_EffectWorld &src, PF_EffectWorld &dst, FloatStaging &staging,
                  PF_IteratePixelFloatFunc function)
{
    SuiteHolder<PF_iterateFloatSuite1> iterate(in_data.pica_basicP);
    if (const PF_Err err = iterate->iterate(&in_data, 0, src.height, &src, nullptr, &staging, function, &dst))
        throw static_cast<int>(err);
}

// Pixel-store state is per context and outlives the command: put the row
// length back to 0 on every path, as the next pass expects it.
class ScopedRowLength {
public:
    ScopedRowLength(GLenum pname, GLint length) : pname_(pname) { glPixelStorei(pname_, length); }
    ~ScopedRowLength() { glPixelStorei(pname_, 0); }
    ScopedRowLength(const ScopedRowLength &) = delete;
    ScopedRowLength &operator=(const ScopedRowLength &) = delete;

private:
    GLenum pname_;
};

// A texture the GL would refuse is refused here, with what was asked for:
// GL would only leave it without storage, and it would sample as black.
void requireTextureSize(A_long width, A_long height)
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (width > limit || height > limit)
        throw GlRefusal::tooLarge("an image", width, height, limit);
}

} // namespace

GLenum renderColourFormat(PF_PixelFormat format)
{
    switch (transferFor(format).glType) {
    case GL_UNSIGNED_SHORT:
        return GL_RGBA16;
    case GL_FLOAT:
        return GL_RGBA32F;
    default:
        return GL_RGBA8;
    }
}

void uploadTexture(PF_PixelFormat format, PF_EffectWorld &world, PF_InData &in_data, PixelTransfer &transfer,
                   KeptTexture &kept, UploadFormat storage)
{
    const PixelTransfer values = transferFor(format);
    requireSoundRows(world, values.bytesPerPixel);
    requireTextureSize(world.width, world.height);

    // The host's side first, so that a refusal leaves no GL object behind.
    std::vector<PF_PixelFloat> staging;
    const void *pixels = nullptr;
    GLint rowLength = 0;
    switch (format) {
    case PF_PixelFormat_ARGB32:
        pixels = firstPixel<PF_Pixel8>(in_data, world);
        rowLength = world.rowbytes / static_cast<A_long>(values.bytesPerPixel);
        break;
    case PF_PixelFormat_ARGB64:
        pixels = firstPixel<PF_Pixel16>(in_data, world);
        rowLength = world.rowbytes / static_cast<A_long>(values.bytesPerPixel);
        break;
    default: { // float
        staging.resize(pixelCount(world.width, world.height));
        FloatStaging into{staging.data(), world.width, world.height};
        iterateFloat(in_data, world, world, into, copyPixelFloatIn);
        pixels = staging.data();
        rowLength = world.width;
        break;
    }
    }

    // Either way each host channel lands in a texel channel that holds it
    // exactly.
    const GLenum internalFormat = storage == UploadFormat::Exact ? renderColourFormat(format) : GL_RGBA32F;
    const bool reuse = kept.holds(world.width, world.height, internalFormat);
    if (!reuse) {
        kept.texture = GlTexture::create();
        kept.width = world.width;
        kept.height = world.height;
        kept.internalFormat = internalFormat;
    }
    glBindTexture(GL_TEXTURE_2D, kept.texture.name());
    {
        // The bytes go in unchanged and unflipped: texel red holds the host's
        // alpha, and host row 0 becomes texture row 0.
        ScopedRowLength unpack(GL_UNPACK_ROW_LENGTH, rowLength);
        if (reuse) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, world.width, world.height, GL_RGBA, values.glType, pixels);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GL_CLAMP_TO_EDGE));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GL_CLAMP_TO_EDGE));
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), world.width, world.height, 0,
                         GL_RGBA, values.glType, pixels);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    transfer = values;
}

void readbackToWorld(int width, int height, PF_EffectWorld &input, PF_EffectWorld &output, PF_InData &in_data,
                     const PixelTransfer &transfer)
{
    // The layout follows from the format alone, so what glReadPixels writes
    // always matches where it writes it.
    const PixelTransfer values = transferFor(transfer.format);
    if (width <= 0 || height <= 0)
        return;
    glReadBuffer(GL_COLOR_ATTACHMENT0);

    if (values.format != PF_PixelFormat_ARGB128) {
        // 8- and 16-bit pixels go straight into the world's rows, within
        // both sizes; the output quad has capped 16-bit channels at the
        // host's maximum. Framebuffer row 0 is host row 0, as at the upload.
        requireSoundRows(output, values.bytesPerPixel);
        void *first = values.format == PF_PixelFormat_ARGB32
                          ? static_cast<void *>(firstPixel<PF_Pixel8>(in_data, output))
                          : static_cast<void *>(firstPixel<PF_Pixel16>(in_data, output));
        const int columns = std::min(width, static_cast<int>(output.width));
        const int rows = std::min(height, static_cast<int>(output.height));
        ScopedRowLength pack(GL_PACK_ROW_LENGTH, output.rowbytes / static_cast<A_long>(values.bytesPerPixel));
        glReadPixels(0, 0, columns, rows, GL_RGBA, values.glType, first);
        return;
    }

    SuiteHolder<PF_HandleSuite2> handles(in_data.pica_basicP);
    LockedHostHandle block(*handles.get(), pixelCount(width, height) * values.bytesPerPixel);
    {
        ScopedRowLength pack(GL_PACK_ROW_LENGTH, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, values.glType, block.bytes());
    }
    FloatStaging from{static_cast<PF_PixelFloat *>(block.bytes()), width, height};
    iterateFloat(in_data, input, output, from, copyPixelFloatOut);
}

} // namespace Orvyn
