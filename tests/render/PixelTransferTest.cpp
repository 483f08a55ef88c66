// The pixel transfer on its own, against a host written here: the errors it
// raises and what it gives back on every path, and a host whose float
// iterate visits the whole destination, also beyond the rendered size.
#include "framework/gl/ContextRegistry.hpp"
#include "framework/render/PixelTransfer.hpp"
#include "hostapi/hostapi.h"

#include <glbinding/gl33core/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvyn {
namespace {

using namespace gl33core;

// A world in memory of our own, rows padded by a marker.
struct TestWorld {
    // Fills the whole buffer at construction, pixels as well as padding, so a byte that still
    // holds it has not been visibly written.
    static constexpr unsigned char kMarker = 0x5C;
    std::vector<unsigned char> bytes;
    PF_EffectWorld def{};

    // The row length includes the padding: 3 pixels and 5 of padding at 4 bytes make rows of 32
    // bytes. The world's data pointer aims into this object's own vector, so a copied TestWorld
    // would still point at the first one's bytes, and resizing the vector would leave the pointer
    // dangling.
    TestWorld(int width, int height, std::size_t bytesPerPixel, int padPixels = 0)
    {
        def.width = width;
        def.height = height;
        def.rowbytes = static_cast<A_long>((width + padPixels) * bytesPerPixel);
        bytes.assign(static_cast<std::size_t>(def.rowbytes) * height, kMarker);
        def.data = bytes.data();
    }
    // Steps between rows by rowbytes, so padding is skipped. Nothing is checked: Pixel has to be
    // as large as the bytesPerPixel given at construction, and x and y have to lie within the
    // buffer.
    template <class Pixel>
    Pixel &at(int x, int y)
    {
        return reinterpret_cast<Pixel *>(bytes.data() + static_cast<std::size_t>(y) * def.rowbytes)[x];
    }
};

// The host: suites counted by acquisition, handles by allocation, and
// failures switched on by the test.
struct FakeHost {
    // The callbacks below are plain function pointers and cannot capture a host, so they find it
    // here. The host constructed last is the one they reach, and its destruction leaves null even
    // if an older host is still alive.
    static inline FakeHost *current = nullptr;

    std::set<std::string> refusedSuites;
    // Acquisitions less releases for each suite name; a release too many makes the count negative.
    std::map<std::string, int> suitesHeld;
    bool refusePixels = false;       // get_pixel_data answers an error
    bool nullPixels = false;         // ... or success and no pointer
    bool refuseHandles = false;
    PF_Err iterateError = PF_Err_NONE;
    // Live allocations. The key is a made-up number and not an address, so memory is reached by
    // locking the handle, which looks up the vector here.
    std::map<PF_Handle, std::vector<unsigned char>> handles;
    // Starts at 1 because handle 0 would be null, which is how a refused allocation is reported.
    int nextHandle = 1;

    PF_InData inData{};
    PF_UtilCallbacks utils{};
    PF_PicaBasicSuite broker{};

    FakeHost()
    {
        current = this;
        utils.get_pixel_data8 = [](PF_EffectWorld *world, void *, PF_Pixel8 **pixels) {
            return current->pixels(world, reinterpret_cast<void **>(pixels));
        };
        utils.get_pixel_data16 = [](PF_EffectWorld *world, void *, PF_Pixel16 **pixels) {
            return current->pixels(world, reinterpret_cast<void **>(pixels));
        };
        broker.AcquireSuite = [](const A_char *name, A_long, const void **suite) -> A_Err {
            return current->acquire(name, suite);
        };
        broker.ReleaseSuite = [](const A_char *name, A_long) -> A_Err {
            --current->suitesHeld[name];
            return PF_Err_NONE;
        };
        // These pointers lead to members of this same object, so inData must not be used after the
        // host is gone, and a copy of the host would still refer to the first one.
        inData.utils = &utils;
        inData.pica_basicP = &broker;
    }
    ~FakeHost() { current = nullptr; }

    // Serves both the 8-bit and the 16-bit callback. The result is nulled first, so a refusal also
    // leaves no pointer behind, and nullPixels reports success with that null still in place.
    PF_Err pixels(PF_EffectWorld *world, void **pixels)
    {
        *pixels = nullptr;
        if (refusePixels)
            return PF_Err_BAD_CALLBACK_PARAM;
        if (!nullPixels)
            *pixels = world->data;
        return PF_Err_NONE;
    }

    // Hands out static tables, which outlive every FakeHost; what differs between hosts is reached
    // through `current` when a table's function runs.
    A_Err acquire(const std::string &name, const void **suite)
    {
        static const PF_HandleSuite2 handleSuite{
            [](A_u_longlong size) -> PF_Handle {
                // A refusal comes before any bookkeeping, so a failed allocation adds nothing that
                // balanced() would count.
                if (current->refuseHandles)
                    return nullptr;
                auto handle = reinterpret_cast<PF_Handle>(static_cast<std::uintptr_t>(current->nextHandle++));
                current->handles[handle].resize(size);
                return handle;
            },
            [](PF_Handle handle) -> void * { return current->handles.at(handle).data(); },
            [](PF_Handle) {},
            [](PF_Handle handle) { current->handles.erase(handle); },
            [](PF_Handle handle) -> A_u_longlong { return current->handles.at(handle).size(); },
        };
        // Visits every pixel of the destination, as a host may: the
        // callback has to bound itself to what it holds.
        static const PF_iterateFloatSuite1 iterateSuite{
            [](PF_InData *, A_long, A_long, PF_EffectWorld *src, const PF_LRect *, void *refcon,
               PF_IteratePixelFloatFunc fn, PF_EffectWorld *dst) -> PF_Err {
                // An injected error is returned before the first pixel, so the callback has not
                // run at all and the destination must still be unchanged.
                if (current->iterateError != PF_Err_NONE)
                    return current->iterateError;
                for (A_long y = 0; y < dst->height; ++y) {
                    for (A_long x = 0; x < dst->width; ++x) {
                        auto *out = reinterpret_cast<PF_PixelFloat *>(static_cast<unsigned char *>(dst->data) +
                                                                      y * dst->rowbytes) + x;
                        // Where the source is smaller than the destination there is no source
                        // pixel, so the destination pixel serves as its own input. The callback
                        // thus gets a readable pointer at every position.
                        PF_PixelFloat *in = out;
                        if (x < src->width && y < src->height)
                            in = reinterpret_cast<PF_PixelFloat *>(static_cast<unsigned char *>(src->data) +
                                                                   y * src->rowbytes) + x;
                        // The first error from the callback ends the iteration and becomes the
                        // suite's result.
                        if (const PF_Err err = fn(refcon, x, y, in, out))
                            return err;
                    }
                }
                return PF_Err_NONE;
            }};
        // Checked ahead of the known names, so a test can take away a suite that this host
        // otherwise offers.
        if (refusedSuites.count(name) != 0)
            return A_Err_MISSING_SUITE;
        if (name == kPFHandleSuite)
            *suite = &handleSuite;
        else if (name == kPFIterateFloatSuite)
            *suite = &iterateSuite;
        else
            return A_Err_MISSING_SUITE;
        // Reached on success alone: a refused suite must not be released, and a release of one
        // would show as -1.
        ++suitesHeld[name];
        return PF_Err_NONE;
    }

    // True when each suite was released as often as it was acquired and every handle was disposed
    // of. Comparing with zero catches a missing release and a surplus one alike, though not one of
    // each under the same name.
    bool balanced() const
    {
        for (const auto &[name, held] : suitesHeld)
            if (held != 0)
                return false;
        return handles.empty();
    }
};

// The raised host error of `fn`, or 0.
int raisedBy(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (int code) {
        return code;
    }
    return 0;
}

GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Counts by asking about names 1 to 255, so it is meant for comparing before and after in a
// context with few textures. A name that was generated but never bound does not count as a texture
// yet.
int liveTextures()
{
    int live = 0;
    for (GLuint name = 1; name < 256; ++name)
        live += glIsTexture(name) == GL_TRUE ? 1 : 0;
    return live;
}

// Each test gets a started registry and a current GL context, without which the GL calls in the
// helpers and tests have nothing to act on.
class PixelTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ContextRegistry::startup();
        ContextRegistry::threadContext()->makeCurrent();
    }
    void TearDown() override { ContextRegistry::shutdown(); }

    // A framebuffer of width x height 8-bit texels, every one `rgba`, bound
    // as the read-back expects it.
    void bindFramebuffer(int width, int height, const float (&rgba)[4])
    {
        glGenRenderbuffers(1, &renderbuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
        // Eight bits per channel round the clear colour: 0.2 is kept as 51/255, the value the
        // read-back tests work from.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer_);
        glViewport(0, 0, width, height);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    FakeHost host;
    GLuint renderbuffer_ = 0;
    GLuint framebuffer_ = 0;
};

// Whatever goes wrong, the upload has to raise the listed code and leave the texture, the
// transfer, the GL unpack state and the host's suites as they were. Refused or null pixels, an
// unknown format and too short a row all raise 516, a missing suite raises 13, and an error from
// iterate comes through unchanged, as 777 does.
TEST_F(PixelTransferTest, UploadFailuresRaiseAndLeaveNoTexture)
{
    struct Case {
        const char *what;
        PF_PixelFormat format;
        std::size_t bytesPerPixel;
        int rowPixels; // rowbytes in pixels
        void (*inject)(FakeHost &);
        int raised;
    } cases[] = {
        {"8-bit pixels refused", PF_PixelFormat_ARGB32, 4, 5, [](FakeHost &h) { h.refusePixels = true; }, 516},
        {"8-bit pixels null", PF_PixelFormat_ARGB32, 4, 5, [](FakeHost &h) { h.nullPixels = true; }, 516},
        {"16-bit pixels refused", PF_PixelFormat_ARGB64, 8, 5, [](FakeHost &h) { h.refusePixels = true; }, 516},
        {"16-bit pixels null", PF_PixelFormat_ARGB64, 8, 5, [](FakeHost &h) { h.nullPixels = true; }, 516},
        {"unknown format", 0x12345678, 4, 5, [](FakeHost &) {}, 516},
        {"rows shorter than the width", PF_PixelFormat_ARGB32, 4, 4, [](FakeHost &) {}, 516},
        {"no iterate suite", PF_PixelFormat_ARGB128, 16, 5,
         [](FakeHost &h) { h.refusedSuites.insert(kPFIterateFloatSuite); }, 13},
        {"iterate fails", PF_PixelFormat_ARGB128, 16, 5, [](FakeHost &h) { h.iterateError = 777; }, 777},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's host and takes over `current`, so each case starts with zero counts
        // and its own injected failure.
        FakeHost host;
        c.inject(host);
        TestWorld world(5, 3, c.bytesPerPixel);
        // Replaces the row length but not the buffer, which keeps room for full rows. With 4
        // pixels of 4 bytes a row claims 16 bytes where a width of 5 needs 20, which is the
        // short-row case; the other cases put back the same value.
        world.def.rowbytes = static_cast<A_long>(c.rowPixels * c.bytesPerPixel);
        const int texturesBefore = liveTextures();
        PixelTransfer transfer;
        transfer.multiplier16bit = 3.0f; // untouched by a failed upload
        KeptTexture kept;
        const auto upload = [&] { uploadTexture(c.format, world.def, host.inData, transfer, kept, UploadFormat::Float); };
        EXPECT_EQ(raisedBy(upload), c.raised);
        EXPECT_FALSE(kept.texture);
        EXPECT_EQ(liveTextures(), texturesBefore);
        EXPECT_EQ(transfer.multiplier16bit, 3.0f);
        // A row length left set would skew later texture uploads in the same context, so it is
        // checked after failures too.
        EXPECT_EQ(integer(GL_UNPACK_ROW_LENGTH), 0);
        EXPECT_TRUE(host.balanced());
    }
}

TEST_F(PixelTransferTest, AnUploadFromPaddedRowsResetsTheRowLength)
{
    // Rows are 32 bytes long with 12 bytes of pixels. An upload that ignored the padding would
    // take row 1 from marker bytes.
    TestWorld world(3, 2, 4, 5);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            world.at<PF_Pixel8>(x, y) = PF_Pixel8{255, static_cast<A_u_char>(x * 10), static_cast<A_u_char>(y * 10), 7};
    PixelTransfer transfer;
    KeptTexture kept;
    uploadTexture(PF_PixelFormat_ARGB32, world.def, host.inData, transfer, kept, UploadFormat::Float);
    EXPECT_EQ(integer(GL_UNPACK_ROW_LENGTH), 0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
    std::vector<float> texels(3 * 2 * 4);
    glBindTexture(GL_TEXTURE_2D, kept.texture.name());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Channels arrive in host order, alpha first, so red is at offset 1. Texel (2, 1) starts at (1
    // * 3 + 2) * 4 = 20, and its red, 2 * 10 = 20, is at index 21.
    EXPECT_FLOAT_EQ(texels[(1 * 3 + 2) * 4 + 1], 20 / 255.0f); // red of (2, 1)
    EXPECT_FLOAT_EQ(texels[(1 * 3 + 2) * 4 + 2], 10 / 255.0f); // green of (2, 1)
}

// A kept texture is rewritten in place while the size and format stay, and
// made anew when either changes; its storage is float or as deep as the
// world as asked, and holds the world's values either way.
TEST_F(PixelTransferTest, AKeptTextureIsReusedWhileSizeAndFormatStay)
{
    auto internalFormat = [](GLuint texture) {
        GLint format = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glBindTexture(GL_TEXTURE_2D, 0);
        return static_cast<GLenum>(format);
    };
    auto redOf = [](GLuint texture, int x, int y, int width) {
        // glGetTexImage writes the whole texture, while this buffer holds rows 0 to y and 64 spare
        // floats, so y should be the last row. For width 4 and y = 1 there are 96 floats, of which
        // the texture fills 32.
        std::vector<float> texels(static_cast<std::size_t>(width) * (y + 1) * 4 + 64);
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return texels[(static_cast<std::size_t>(y) * width + x) * 4 + 1];
    };
    // The steps depend on their order: `reused` compares with the texture the step before left in
    // `kept`. After the first, each step that expects a new texture changes one thing, the size,
    // the storage or the depth.
    struct Step {
        const char *what;
        int width;
        PF_PixelFormat format;
        UploadFormat storage;
        GLenum internal;
        bool reused;
    } steps[] = {
        {"first", 3, PF_PixelFormat_ARGB32, UploadFormat::Exact, GL_RGBA8, false},
        {"same again", 3, PF_PixelFormat_ARGB32, UploadFormat::Exact, GL_RGBA8, true},
        {"another size", 4, PF_PixelFormat_ARGB32, UploadFormat::Exact, GL_RGBA8, false},
        {"float storage", 4, PF_PixelFormat_ARGB32, UploadFormat::Float, GL_RGBA32F, false},
        {"16 bits", 4, PF_PixelFormat_ARGB64, UploadFormat::Exact, GL_RGBA16, false},
        {"16 bits again", 4, PF_PixelFormat_ARGB64, UploadFormat::Exact, GL_RGBA16, true},
    };
    KeptTexture kept;
    GLuint previous = 0;
    // Rises by 10 with every step, so a reused texture that was not rewritten would still show the
    // previous step's red.
    A_u_char level = 10;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const bool deep = step.format == PF_PixelFormat_ARGB64;
        TestWorld world(step.width, 2, deep ? 8 : 4);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < step.width; ++x) {
                if (deep)
                    world.at<PF_Pixel16>(x, y) = PF_Pixel16{32768, static_cast<A_u_short>(level * 100), 0, 0};
                else
                    world.at<PF_Pixel8>(x, y) = PF_Pixel8{255, level, 0, 0};
            }
        }
        PixelTransfer transfer;
        uploadTexture(step.format, world.def, host.inData, transfer, kept, step.storage);
        const GLuint name = kept.texture.name();
        // Identity is judged by GL name, so a texture made anew has to come back under a name
        // other than the previous one.
        EXPECT_EQ(name == previous, step.reused);
        EXPECT_EQ(internalFormat(name), step.internal);
        // GL normalises 16-bit texels by 65535 although full alpha is written as 32768 here. In
        // the fifth step level is 50, so red is 5000 / 65535.
        EXPECT_FLOAT_EQ(redOf(name, step.width - 1, 1, step.width), deep ? level * 100 / 65535.0f : level / 255.0f);
        EXPECT_EQ(integer(GL_UNPACK_ROW_LENGTH), 0);
        previous = name;
        level += 10;
    }
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// The framebuffer is bound once and shared by all cases, while host, worlds and transfer are new
// for each. A failure has to raise its code, return every suite and handle taken up to that point,
// and leave the output bytes alone.
TEST_F(PixelTransferTest, ReadBackFailuresRaiseAndGiveEverythingBack)
{
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    bindFramebuffer(4, 3, grey);
    struct Case {
        const char *what;
        PF_PixelFormat format;
        std::size_t bytesPerPixel;
        void (*inject)(FakeHost &);
        int raised;
    } cases[] = {
        // Only float pixels travel through a host handle.
        {"no handle suite", PF_PixelFormat_ARGB128, 16, [](FakeHost &h) { h.refusedSuites.insert(kPFHandleSuite); },
         13},
        {"no memory", PF_PixelFormat_ARGB128, 16, [](FakeHost &h) { h.refuseHandles = true; }, 4},
        {"output pixels refused", PF_PixelFormat_ARGB32, 4, [](FakeHost &h) { h.refusePixels = true; }, 516},
        {"16-bit output null", PF_PixelFormat_ARGB64, 8, [](FakeHost &h) { h.nullPixels = true; }, 516},
        {"unknown format", 0x12345678, 4, [](FakeHost &) {}, 516},
        {"no iterate suite", PF_PixelFormat_ARGB128, 16,
         [](FakeHost &h) { h.refusedSuites.insert(kPFIterateFloatSuite); }, 13},
        {"iterate fails", PF_PixelFormat_ARGB128, 16, [](FakeHost &h) { h.iterateError = 1234; }, 1234},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost host;
        c.inject(host);
        TestWorld input(4, 3, c.bytesPerPixel);
        TestWorld output(4, 3, c.bytesPerPixel);
        // A copy of the whole buffer, so that even a partial write before the error is noticed.
        const std::vector<unsigned char> before = output.bytes;
        PixelTransfer transfer;
        transfer.format = c.format;
        EXPECT_EQ(raisedBy([&] { readbackToWorld(4, 3, input.def, output.def, host.inData, transfer); }), c.raised);
        EXPECT_TRUE(host.balanced());
        EXPECT_EQ(output.bytes, before);
    }
}

// Output worlds larger than the rendered size keep their pixels beyond it,
// also when the host's iterate visits them. 8- and 16-bit pixels go
// straight into the world's rows: they need no host memory at all.
TEST_F(PixelTransferTest, ReadBackStaysWithinTheRenderedSize)
{
    const float colour[4] = {0.2f, 0.4f, 0.6f, 1.0f}; // host order: alpha first
    bindFramebuffer(3, 2, colour);
    for (PF_PixelFormat format : {PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB128}) {
        const std::size_t bpp = format == PF_PixelFormat_ARGB32 ? 4 : format == PF_PixelFormat_ARGB64 ? 8 : 16;
        SCOPED_TRACE(bpp);
        FakeHost thisHost;
        // With both the suite and its allocations refused, an 8- or 16-bit read-back that asked
        // for a handle would raise an error and fail the test.
        if (format != PF_PixelFormat_ARGB128) {
            thisHost.refuseHandles = true;
            thisHost.refusedSuites.insert(kPFHandleSuite);
        }
        TestWorld input(3, 2, bpp);
        // Larger than the rendered 3 x 2 in both directions and padded by 2 pixels, so rows span 7
        // pixels: 28 bytes at 8 bits per channel, 112 at float.
        TestWorld output(5, 4, bpp, 2);
        PixelTransfer transfer;
        transfer.format = format;
        readbackToWorld(3, 2, input.def, output.def, thisHost.inData, transfer);
        EXPECT_TRUE(thisHost.balanced());
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 7; ++x) { // padding included
                // Addressed by bytes, because x runs on into the padding and the pixel type
                // depends on the format.
                const unsigned char *pixel = output.bytes.data() + y * output.def.rowbytes + x * bpp;
                const bool rendered = x < 3 && y < 2;
                // Compared byte by byte, so a write to a single channel outside the rendered area
                // is caught in any format.
                if (!rendered) {
                    for (std::size_t i = 0; i < bpp; ++i)
                        ASSERT_EQ(pixel[i], TestWorld::kMarker) << "(" << x << ", " << y << ")";
                    continue;
                }
                if (format == PF_PixelFormat_ARGB32) {
                    // Alpha is the first byte and blue the last: 0.2 * 255 = 51 and 1.0 * 255 =
                    // 255.
                    EXPECT_EQ(pixel[0], 51);
                    EXPECT_EQ(pixel[3], 255);
                } else if (format == PF_PixelFormat_ARGB64) {
                    const auto *p = reinterpret_cast<const PF_Pixel16 *>(pixel);
                    // Widening 8 bits to 16 multiplies by 257, since 255 * 257 = 65535; alpha is
                    // therefore 51 * 257 = 13107.
                    EXPECT_EQ(p->alpha, 51 * 257);
                    // The read-back copies what the buffer holds; keeping it
                    // within the host's maximum is the output quad's job.
                    EXPECT_EQ(p->blue, 255 * 257);
                } else {
                    const auto *p = reinterpret_cast<const PF_PixelFloat *>(pixel);
                    // The float result still carries the framebuffer's 8-bit rounding, so the
                    // expected value is written as a fraction of 255.
                    EXPECT_FLOAT_EQ(p->alpha, 51 / 255.0f);
                    EXPECT_FLOAT_EQ(p->blue, 1.0f);
                }
            }
        }
    }
}

} // namespace
} // namespace Orvyn
