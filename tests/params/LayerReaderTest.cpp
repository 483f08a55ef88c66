// The layer reader through the reference host: no layer, the effect's own
// layer and another image of another size, at full size and at a preview
// downsample, read back from the texture it made, in either storage; and
// the texture kept from render to render, rewritten while the size stays.
#include "ReaderPlugin.hpp"
#include "framework/params/ParamReaders.hpp"
#include "host/WorldResample.hpp"

#include <glbinding/gl33core/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Orvyn::ParamsTesting {
namespace {

using namespace gl33core;

// Every channel of every pixel different, and nothing symmetric, so a flip,
// a shear or a channel swap shows.
void paint(Host::World &world)
{
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.setPixel(x, y,
                           Host::PixelValue{float(255 - 3 * x - y), float((x * 29 + y * 7) % 256),
                                            float((y * 31 + 5) % 256), float((x * 13 + y * y * 3) % 256)});
}

struct TextureContents {
    int width = 0;
    int height = 0;
    GLenum internalFormat = GL_NONE;
    std::vector<float> texels; // r, g, b, a per texel, row 0 first
};

TextureContents contentsOf(GLuint texture)
{
    TextureContents contents;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &contents.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &contents.height);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    contents.internalFormat = static_cast<GLenum>(format);
    contents.texels.resize(std::size_t(contents.width) * contents.height * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, contents.texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return contents;
}

// The texels of `contents` are the host's pixels of `world` unchanged:
// texel red holds the alpha.
void expectHostOrder(const TextureContents &contents, const Host::World &world)
{
    ASSERT_EQ(contents.width, world.width());
    ASSERT_EQ(contents.height, world.height());
    for (int y = 0; y < contents.height; ++y) {
        for (int x = 0; x < contents.width; ++x) {
            const Host::PixelValue source = world.pixel(x, y);
            const float *texel = &contents.texels[(std::size_t(y) * contents.width + x) * 4];
            const float expected[4] = {source.alpha / 255.0f, source.red / 255.0f, source.green / 255.0f,
                                       source.blue / 255.0f};
            for (int channel = 0; channel < 4; ++channel)
                ASSERT_NEAR(texel[channel], expected[channel], 1e-6)
                    << "texel (" << x << ", " << y << ") channel " << channel;
        }
    }
}

struct LayerCase {
    const char *name;
    bool ownLayer;            // the effect's input; otherwise another image
    PF_RationalScale scaleX;
    PF_RationalScale scaleY;
    int sourceWidth;          // the input as the render gets it, or the image at full size
    int sourceHeight;
    int expectedWidth;
    int expectedHeight;
    UploadFormat storage;
    GLenum internalFormat;
};

class LayerReader : public ReaderPluginTest {};

TEST_F(LayerReader, TheChosenLayerArrivesAsATextureInHostOrder)
{
    const LayerCase cases[] = {
        {"own layer", true, {1, 1}, {1, 1}, 6, 5, 6, 5, UploadFormat::Exact, GL_RGBA8},
        // the input is already reduced
        {"own layer at half size", true, {1, 2}, {1, 2}, 6, 5, 6, 5, UploadFormat::Exact, GL_RGBA8},
        {"another image", false, {1, 1}, {1, 1}, 9, 7, 9, 7, UploadFormat::Exact, GL_RGBA8},
        {"another image at 1/2 by 1/3", false, {1, 2}, {1, 3}, 9, 7, 4, 2, UploadFormat::Exact, GL_RGBA8},
        {"another image at 2/3", false, {2, 3}, {2, 3}, 9, 7, 6, 4, UploadFormat::Exact, GL_RGBA8},
        {"another image in float", false, {1, 1}, {1, 1}, 9, 7, 9, 7, UploadFormat::Float, GL_RGBA32F},
    };
    for (const LayerCase &c : cases) {
        SCOPED_TRACE(c.name);
        effect().setDownsample(c.scaleX, c.scaleY);
        Host::World image(c.sourceWidth, c.sourceHeight, PF_PixelFormat_ARGB32);
        paint(image);
        Host::World otherInput(3, 2, PF_PixelFormat_ARGB32);
        Host::World &input = c.ownLayer ? image : otherInput;
        Host::World output(input.width(), input.height(), PF_PixelFormat_ARGB32);
        if (c.ownLayer)
            params().setLayer(kLayer, Host::LayerChoice::Input);
        else
            params().setLayerImage(kLayer, image);

        bool ok = false;
        Vector2d size(-1, -1);
        float multiplier = -1;
        TextureContents contents;
        const Host::CommandRecord record = render(input, output, [&](const CommandContext &ctx) {
            KeptTexture texture;
            ok = readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, c.storage, size, multiplier);
            if (texture.texture)
                contents = contentsOf(texture.texture.name());
        });
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_TRUE(ok);
        EXPECT_EQ(size.x, c.expectedWidth);
        EXPECT_EQ(size.y, c.expectedHeight);
        EXPECT_EQ(multiplier, 1.0f);
        ASSERT_EQ(contents.width, c.expectedWidth);
        ASSERT_EQ(contents.height, c.expectedHeight);
        EXPECT_EQ(contents.internalFormat, c.internalFormat);

        // The host's pixels went in unchanged. Another image arrives as the
        // host made it smaller.
        const auto handed = c.ownLayer ? nullptr : Host::downsampledCopy(image, c.scaleX, c.scaleY, PF_PixelFormat_ARGB32);
        expectHostOrder(contents, c.ownLayer ? image : *handed);
    }
}

// A texture kept from render to render is rewritten in place while the
// layer's size and the storage stay, and made anew (the old one deleted)
// when either changes; a render without a layer lets it go. Each render
// holds its own layer's pixels, never the last one's.
TEST_F(LayerReader, AKeptTextureIsRewrittenWhileTheLayerKeepsItsSize)
{
    struct Step {
        const char *what;
        int width; // 0: no layer
        int seed;
        UploadFormat storage;
        bool reused;
    };
    const Step steps[] = {
        {"first", 5, 0, UploadFormat::Exact, false},
        {"another image of that size", 5, 1, UploadFormat::Exact, true},
        {"another size", 6, 2, UploadFormat::Exact, false},
        {"float storage", 6, 3, UploadFormat::Float, false},
        {"back to 8 bits", 6, 4, UploadFormat::Exact, false},
        {"no layer", 0, 0, UploadFormat::Exact, false},
        {"a layer again", 6, 5, UploadFormat::Exact, false},
    };
    KeptTexture kept;
    GLuint previous = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        Host::World image(std::max(step.width, 1), 4, PF_PixelFormat_ARGB32);
        paint(image);
        // Another picture each step, so that stale texels show.
        image.setPixel(step.seed, 1, Host::PixelValue{255, float(step.seed * 40), 3, 4});
        if (step.width == 0)
            params().setLayer(kLayer, Host::LayerChoice::None);
        else
            params().setLayerImage(kLayer, image);
        bool ok = false;
        bool previousGone = false;
        TextureContents contents;
        const Host::CommandRecord record = render([&](const CommandContext &ctx) {
            Vector2d size;
            float multiplier = 0;
            ok = readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, kept, step.storage, size, multiplier);
            previousGone = previous != 0 && glIsTexture(previous) == GL_FALSE;
            if (kept.texture)
                contents = contentsOf(kept.texture.name());
        });
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_TRUE(ok);
        const GLuint name = kept.texture.name();
        if (step.width == 0) {
            EXPECT_EQ(name, 0u);
        } else {
            EXPECT_NE(name, 0u);
            EXPECT_EQ(name == previous, step.reused);
            EXPECT_EQ(contents.internalFormat, step.storage == UploadFormat::Exact ? GL_RGBA8 : GL_RGBA32F);
            expectHostOrder(contents, image);
        }
        EXPECT_EQ(previousGone, previous != 0 && !step.reused) << "a replaced texture is deleted";
        previous = name;
        // The image dies with this step: the parameter must not name it in
        // the render after the loop.
        params().setLayer(kLayer, Host::LayerChoice::None);
    }
    // Let go while a context is current.
    render([&](const CommandContext &) { kept = KeptTexture(); });
}

TEST_F(LayerReader, NoLayerGivesNoTextureAndLetsTheOldOneGo)
{
    params().setLayer(kLayer, Host::LayerChoice::None);
    bool ok = false;
    GLuint oldName = 0;
    bool oldDeleted = false;
    GLuint newName = 99;
    Vector2d size(-1, -1);
    float multiplier = -1;
    const Host::CommandRecord record = render([&](const CommandContext &ctx) {
        KeptTexture texture;
        texture.texture = GlTexture::create();
        oldName = texture.texture.name();
        glBindTexture(GL_TEXTURE_2D, oldName); // a name is a texture once bound
        glBindTexture(GL_TEXTURE_2D, 0);
        ok = readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, UploadFormat::Exact, size, multiplier);
        newName = texture.texture.name();
        oldDeleted = glIsTexture(oldName) == GL_FALSE;
    });
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_TRUE(ok);
    EXPECT_EQ(newName, 0u);
    EXPECT_TRUE(oldDeleted);
    EXPECT_EQ(size.x, 0.0);
    EXPECT_EQ(size.y, 0.0);
    EXPECT_EQ(multiplier, 1.0f);
    EXPECT_EQ(record.countCalls("get_pixel_data8"), 0u);
}

// Where a call comes in the command's log; the size of the log when absent.
std::size_t positionOf(const Host::CommandRecord &record, const std::string &prefix, std::size_t from = 0)
{
    for (std::size_t i = from; i < record.calls.size(); ++i)
        if (record.calls[i].rfind(prefix, 0) == 0)
            return i;
    return record.calls.size();
}

TEST_F(LayerReader, ThePixelsAreUploadedWhileTheLayerIsCheckedOut)
{
    Host::World image(5, 4, PF_PixelFormat_ARGB32);
    paint(image);
    params().setLayerImage(kLayer, image);
    const Host::CommandRecord record = render([&](const CommandContext &ctx) {
        KeptTexture texture;
        Vector2d size;
        float multiplier = 0;
        readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, UploadFormat::Exact, size, multiplier);
    });
    EXPECT_COMMAND(record, PF_Err_NONE);
    const std::size_t checkout = positionOf(record, "checkout_param(" + std::to_string(kLayer) + ")");
    const std::size_t pixels = positionOf(record, "get_pixel_data8", checkout);
    const std::size_t checkin = positionOf(record, "checkin_param", checkout);
    ASSERT_LT(checkin, record.calls.size()) << Host::describe(record);
    EXPECT_LT(checkout, pixels);
    EXPECT_LT(pixels, checkin);
}

// A kept texture then holds an earlier render's layer: it goes, so that it
// can never show in place of the layer refused.
TEST_F(LayerReader, PixelsTheHostRefusesEndTheRenderWithTheLayerCheckedIn)
{
    Host::World image(5, 4, PF_PixelFormat_ARGB32);
    for (const bool ownLayer : {false, true}) {
        SCOPED_TRACE(ownLayer ? "own layer" : "another image");
        if (ownLayer)
            params().setLayer(kLayer, Host::LayerChoice::Input);
        else
            params().setLayerImage(kLayer, image);
        effect().injection().refuseLayerPixels(kLayer, PF_Err_OUT_OF_MEMORY);
        bool returned = false;
        bool earlierGone = false;
        const Host::CommandRecord record = render([&](const CommandContext &ctx) {
            KeptTexture texture;
            texture.texture = GlTexture::create();
            const GLuint earlier = texture.texture.name();
            glBindTexture(GL_TEXTURE_2D, earlier); // a name is a texture once bound
            glBindTexture(GL_TEXTURE_2D, 0);
            Vector2d size;
            float multiplier = 0;
            try {
                readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, UploadFormat::Exact, size, multiplier);
            } catch (...) {
                earlierGone = !texture.texture && glIsTexture(earlier) == GL_FALSE;
                throw;
            }
            returned = true;
        });
        EXPECT_COMMAND(record, PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_FALSE(returned);
        EXPECT_TRUE(earlierGone);
        EXPECT_EQ(lastRaised(), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(record.countCalls("checkin_param"), 1u);
    }
}

TEST_F(LayerReader, ALayerThatCannotBeCheckedOutLeavesTheTextureAlone)
{
    Host::World image(5, 4, PF_PixelFormat_ARGB32);
    params().setLayerImage(kLayer, image);
    effect().injection().failCheckout(kLayer);
    bool ok = true;
    bool kept = false;
    const Host::CommandRecord record = render([&](const CommandContext &ctx) {
        KeptTexture texture;
        texture.texture = GlTexture::create();
        const GLuint before = texture.texture.name();
        Vector2d size(-1, -1);
        float multiplier = -1;
        ok = readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, UploadFormat::Exact, size, multiplier);
        kept = texture.texture.name() == before && size.x == -1 && size.y == -1 && multiplier == -1;
    });
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(kept);
    EXPECT_EQ(record.countCalls("checkin_param"), 0u);
    EXPECT_EQ(record.countCalls("get_pixel_data8"), 0u);
}

// A world that is not a layer with pixels is never uploaded: not one
// without a size, nor one whose host gave it a size but no pixels. Nothing
// is asked of the host or of GL for it (the in-data here has no suites,
// and no context is current).
TEST(LayerUpload, AWorldWithoutPixelsGivesNoTexture)
{
    static A_u_char pixel[4] = {};
    struct Case {
        const char *what;
        PF_LayerDef world;
    } cases[] = {
        {"no layer", PF_LayerDef{}},
        {"a size without pixels", [] {
             PF_LayerDef w{};
             w.width = 4;
             w.height = 3;
             w.rowbytes = 16;
             return w;
         }()},
        {"pixels without a size", [] {
             PF_LayerDef w{};
             w.data = pixel;
             w.width = 0;
             w.height = 1;
             return w;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PF_InData in{};
        KeptTexture kept;
        EXPECT_EQ(uploadLayerWorld(in, c.world, kept, UploadFormat::Exact), 0u);
        EXPECT_FALSE(kept.texture);
    }
}

} // namespace
} // namespace Orvyn::ParamsTesting
