// The layer reader through the reference host: no layer, the effect's own
// layer and another image of another size, at full size and at a preview
// downsample, read back from the texture it made.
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
    std::vector<float> texels; // r, g, b, a per texel, row 0 first
};

TextureContents contentsOf(GLuint texture)
{
    TextureContents contents;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &contents.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &contents.height);
    contents.texels.resize(std::size_t(contents.width) * contents.height * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, contents.texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return contents;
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
};

class LayerReader : public ReaderPluginTest {};

TEST_F(LayerReader, TheChosenLayerArrivesAsATextureInHostOrder)
{
    const LayerCase cases[] = {
        {"own layer", true, {1, 1}, {1, 1}, 6, 5, 6, 5},
        {"own layer at half size", true, {1, 2}, {1, 2}, 6, 5, 6, 5}, // the input is already reduced
        {"another image", false, {1, 1}, {1, 1}, 9, 7, 9, 7},
        {"another image at 1/2 by 1/3", false, {1, 2}, {1, 3}, 9, 7, 4, 2},
        {"another image at 2/3", false, {2, 3}, {2, 3}, 9, 7, 6, 4},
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
            GlTexture texture;
            ok = readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, size, multiplier);
            if (texture)
                contents = contentsOf(texture.name());
        });
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_TRUE(ok);
        EXPECT_EQ(size.x, c.expectedWidth);
        EXPECT_EQ(size.y, c.expectedHeight);
        EXPECT_EQ(multiplier, 1.0f);
        ASSERT_EQ(contents.width, c.expectedWidth);
        ASSERT_EQ(contents.height, c.expectedHeight);

        // The host's pixels went in unchanged: texel red holds the alpha.
        // Another image arrives as the host made it smaller.
        const auto handed = c.ownLayer ? nullptr : Host::downsampledCopy(image, c.scaleX, c.scaleY, PF_PixelFormat_ARGB32);
        const Host::World &world = c.ownLayer ? image : *handed;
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
        GlTexture texture = GlTexture::create();
        oldName = texture.name();
        glBindTexture(GL_TEXTURE_2D, oldName); // a name is a texture once bound
        glBindTexture(GL_TEXTURE_2D, 0);
        ok = readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, size, multiplier);
        newName = texture.name();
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
        GlTexture texture;
        Vector2d size;
        float multiplier = 0;
        readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, size, multiplier);
    });
    EXPECT_COMMAND(record, PF_Err_NONE);
    const std::size_t checkout = positionOf(record, "checkout_param(" + std::to_string(kLayer) + ")");
    const std::size_t pixels = positionOf(record, "get_pixel_data8", checkout);
    const std::size_t checkin = positionOf(record, "checkin_param", checkout);
    ASSERT_LT(checkin, record.calls.size()) << Host::describe(record);
    EXPECT_LT(checkout, pixels);
    EXPECT_LT(pixels, checkin);
}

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
        const Host::CommandRecord record = render([&](const CommandContext &ctx) {
            GlTexture texture;
            Vector2d size;
            float multiplier = 0;
            readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, size, multiplier);
            returned = true;
        });
        EXPECT_COMMAND(record, PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_FALSE(returned);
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
        GlTexture texture = GlTexture::create();
        const GLuint before = texture.name();
        Vector2d size(-1, -1);
        float multiplier = -1;
        ok = readLayerParam(*ctx.in_data, *ctx.out_data, kLayer, texture, size, multiplier);
        kept = texture.name() == before && size.x == -1 && size.y == -1 && multiplier == -1;
    });
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(kept);
    EXPECT_EQ(record.countCalls("checkin_param"), 0u);
    EXPECT_EQ(record.countCalls("get_pixel_data8"), 0u);
}

// A world that is not a layer with pixels is never uploaded: not one
// without a size, nor one whose host gave it a size but no pixels. Nothing
// is asked of the host or of GL for it (the in-data here has no suites).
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
        EXPECT_EQ(uploadLayerWorld(in, c.world).name(), 0u);
    }
}

} // namespace
} // namespace Orvyn::ParamsTesting
