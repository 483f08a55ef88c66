// The render target on one context: a layer's premultiplied colour comes out
// of the base buffer alpha first, un-premultiplied and scaled, unflipped;
// framebuffers and layer storage live from render to render and are remade
// on a new size; layers are single-sample unless asked for, multisampled
// ones with the sample count the driver allows; what the GL refuses raises;
// and nothing is left behind by release and destroy.
#include "framework/gl/GlRefusal.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "framework/render/ShaderConventions.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/boolean.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace gl;

namespace Orvyn::testing {
namespace {

using OpenglRenderTargetTest = GlFixture;

using Bytes = std::array<std::uint8_t, 4>;

std::uint8_t unorm8(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// The host pixel (alpha, red, green, blue) that a layer filled with the
// premultiplied `rgba` turns into: the layer stores 8-bit channels, the
// output divides colour by alpha, puts alpha first and divides everything
// by the multiplier, and the base buffer stores 8 bits again.
Bytes compositedPixel(const std::array<float, 4> &rgba, float multiplier)
{
    const double r = unorm8(rgba[0]) / 255.0;
    const double g = unorm8(rgba[1]) / 255.0;
    const double b = unorm8(rgba[2]) / 255.0;
    const double a = unorm8(rgba[3]) / 255.0;
    if (a == 0.0)
        return {0, 0, 0, 0};
    return {unorm8(a / multiplier), unorm8(r / a / multiplier), unorm8(g / a / multiplier),
            unorm8(b / a / multiplier)};
}

// Fills a fresh layer of width x height with `rgba` and composites it.
std::vector<std::uint8_t> renderColour(int width, int height, const std::array<float, 4> &rgba,
                                       float multiplier)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(width, height);
    target.bind();
    ColourPass pass;
    pass.draw(rgba);
    target.composite(multiplier);
    return readPixels(width, height);
}

struct CompositeCase {
    const char *label;
    std::array<float, 4> layer; // premultiplied red, green, blue, alpha
    float multiplier;
};

const CompositeCase kCompositeCases[] = {
    {"half-transparent grey", {0.25f, 0.25f, 0.25f, 0.5f}, 1.0f},
    {"alpha 0 whatever the colour", {0.6f, 0.2f, 0.9f, 0.0f}, 1.0f},
    {"opaque colour", {1.0f, 0.5f, 0.0f, 1.0f}, 1.0f},
    {"un-premultiplied by alpha", {0.2f, 0.4f, 0.1f, 0.4f}, 1.0f},
    {"colour above alpha clamps", {0.3f, 0.1f, 0.0f, 0.2f}, 1.0f},
    {"16-bit host scale", {1.0f, 0.5f, 0.0f, 1.0f}, 65535.0f / 32768.0f},
    {"halved", {0.5f, 0.25f, 0.125f, 1.0f}, 2.0f},
};

TEST_F(OpenglRenderTargetTest, CompositeWritesHostPixelsFromThePremultipliedLayer)
{
    for (const CompositeCase &c : kCompositeCases) {
        SCOPED_TRACE(c.label);
        const Bytes expected = compositedPixel(c.layer, c.multiplier);
        const std::vector<std::uint8_t> pixels = renderColour(5, 3, c.layer, c.multiplier);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(pixels[i + k], expected[k], 1)
                    << "pixel " << i / 4 << " channel " << k << " (alpha first)";
            }
        }
        EXPECT_EQ(OpenglRenderTarget::instance().layerCount(), 0u);
    }
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(OpenglRenderTargetTest, HalfTransparentGreyComesOutAt128Everywhere)
{
    const std::vector<std::uint8_t> pixels = renderColour(4, 4, {0.25f, 0.25f, 0.25f, 0.5f}, 1.0f);
    EXPECT_EQ(pixels, std::vector<std::uint8_t>(4 * 4 * 4, 128));
}

// Texture row 0 (host row 0) is framebuffer row 0 all the way to the base
// buffer, and no column moves either.
TEST_F(OpenglRenderTargetTest, ImagesPassThroughUnflippedWithAlphaMovedFirst)
{
    constexpr int kWidth = 3;
    constexpr int kHeight = 2;
    // Opaque, so un-premultiplying changes nothing; every texel differs.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int k = 0; k < 3; ++k)
                rgba.push_back(static_cast<std::uint8_t>(10 + 90 * y + 30 * x + 7 * k));
            rgba.push_back(255);
        }
    }
    const GLuint texture = makeTexture(kWidth, kHeight, rgba);

    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(kWidth, kHeight);
    target.bind();
    TexturePass pass;
    pass.draw(texture);
    target.composite(1.0f);
    const std::vector<std::uint8_t> pixels = readPixels(kWidth, kHeight);
    glDeleteTextures(1, &texture);

    for (int p = 0; p < kWidth * kHeight; ++p) {
        const std::size_t i = static_cast<std::size_t>(p) * 4;
        EXPECT_EQ((Bytes{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]}),
                  (Bytes{255, rgba[i], rgba[i + 1], rgba[i + 2]}))
            << "x " << p % kWidth << ", y " << p / kWidth;
    }
}

TEST_F(OpenglRenderTargetTest, CompositeWithNothingPushedLeavesTheBaseAsItWas)
{
    const std::vector<std::uint8_t> first = renderColour(2, 2, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f);
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    ASSERT_EQ(target.layerCount(), 0u);
    target.composite(1.0f);
    EXPECT_EQ(readPixels(2, 2), first);
    EXPECT_EQ(target.popToTexture().name(), 0u);
    EXPECT_TRUE(drainErrors().empty());
}

struct RenderNames {
    GLint multisample = 0;
    GLuint layerColour = 0;
    GLint base = 0;
    GLuint baseColour = 0;
    GLint toTexture = 0; // beginRenderToTexture's
};

// A render with one pass into a texture of its own.
RenderNames renderAndName(int width, int height)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(width, height);
    target.bind();
    RenderNames names;
    names.multisample = integer(GL_DRAW_FRAMEBUFFER_BINDING);
    names.layerColour = attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    {
        const GlTexture texture = target.createEmptyTexture(Vector2d(2, 2));
        target.beginRenderToTexture(texture.name(), Vector2d(2, 2));
        names.toTexture = integer(GL_DRAW_FRAMEBUFFER_BINDING);
        target.endRenderToTexture();
    }
    target.composite(1.0f);
    names.base = integer(GL_DRAW_FRAMEBUFFER_BINDING);
    names.baseColour = attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    return names;
}

TEST_F(OpenglRenderTargetTest, FramebuffersAreKeptAtOneSizeAndRemadeAtAnother)
{
    const RenderNames first = renderAndName(4, 4);
    const RenderNames again = renderAndName(4, 4);
    EXPECT_EQ(again.multisample, first.multisample);
    EXPECT_EQ(again.base, first.base);
    EXPECT_EQ(again.baseColour, first.baseColour);
    EXPECT_EQ(again.layerColour, first.layerColour) << "the layer's storage serves the next render";
    EXPECT_EQ(again.toTexture, first.toTexture) << "passes into textures keep their framebuffer";

    const RenderNames resized = renderAndName(6, 5);
    EXPECT_EQ(renderbufferParameter(resized.baseColour, GL_RENDERBUFFER_WIDTH), 6);
    EXPECT_EQ(renderbufferParameter(resized.baseColour, GL_RENDERBUFFER_HEIGHT), 5);
    EXPECT_EQ(OpenglRenderTarget::instance().width(), 6);
    EXPECT_EQ(OpenglRenderTarget::instance().height(), 5);
    // Everything old is gone and what is there is new; the render target's
    // four framebuffers, its base buffer and the layer kept for the next
    // render are all that exist.
    const LiveObjects live = liveObjects();
    std::vector<GLuint> kept{resized.baseColour, resized.layerColour};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(live.renderbuffers, kept);
    EXPECT_EQ(live.framebuffers.size(), 4u) << live;
    EXPECT_NE(resized.multisample, first.multisample);
    EXPECT_NE(resized.toTexture, first.toTexture);
    EXPECT_EQ(glIsFramebuffer(static_cast<GLuint>(first.toTexture)), GL_FALSE);
    EXPECT_NE(resized.base, first.base);
    EXPECT_NE(resized.baseColour, first.baseColour);
    EXPECT_EQ(glIsRenderbuffer(first.baseColour), GL_FALSE);
    EXPECT_EQ(glIsRenderbuffer(first.layerColour), GL_FALSE);
}

struct LayerCase {
    const char *label;
    bool depth;
    bool stencil;
};

const LayerCase kLayerCases[] = {
    {"colour only", false, false},
    {"with depth", true, false},
    {"with stencil", false, true},
    {"with depth and stencil", true, true},
};

// A driver refuses more samples than its maximum rather than lowering the
// count, so every attachment asks for at most that many.
TEST_F(OpenglRenderTargetTest, EveryAttachmentHasTheDriversSampleCountAndIsComplete)
{
    const GLint samples = std::min(8, integer(GL_MAX_SAMPLES));
    RecordProperty("samples", samples);
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    for (const LayerCase &c : kLayerCases) {
        SCOPED_TRACE(c.label);
        target.resize(5, 4);
        target.bind(c.depth, c.stencil);
        EXPECT_EQ(glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER), GL_FRAMEBUFFER_COMPLETE);

        const GLuint colour = attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        EXPECT_EQ(renderbufferParameter(colour, GL_RENDERBUFFER_SAMPLES), samples);
        const GLint format = renderbufferParameter(colour, GL_RENDERBUFFER_INTERNAL_FORMAT);
        EXPECT_EQ(static_cast<GLenum>(format), GL_RGBA8);
        EXPECT_EQ(renderbufferParameter(colour, GL_RENDERBUFFER_WIDTH), 5);
        EXPECT_EQ(renderbufferParameter(colour, GL_RENDERBUFFER_HEIGHT), 4);
        const GLuint depth = attachedObject(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT);
        const GLuint stencil = attachedObject(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT);
        EXPECT_EQ(depth != 0, c.depth);
        EXPECT_EQ(stencil != 0, c.stencil);
        if (depth != 0) {
            EXPECT_EQ(renderbufferParameter(depth, GL_RENDERBUFFER_SAMPLES), samples);
        }
        if (stencil != 0) {
            EXPECT_EQ(renderbufferParameter(stencil, GL_RENDERBUFFER_SAMPLES), samples);
        }
        EXPECT_EQ(static_cast<GLenum>(integer(GL_DRAW_BUFFER0)), GL_COLOR_ATTACHMENT0);
        EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 5, 4}));
        EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_MULTISAMPLE), GL_TRUE);

        ColourPass pass;
        pass.draw({0.5f, 0.5f, 0.5f, 1.0f});
        target.composite(1.0f);
        EXPECT_EQ(readPixels(5, 4)[1], compositedPixel({0.5f, 0.5f, 0.5f, 1.0f}, 1.0f)[1])
            << "a layer of any kind draws";
        EXPECT_EQ(target.layerCount(), 0u);
    }
    EXPECT_TRUE(drainErrors().empty());
}

// Without multisampling the layer is a single-sample texture that the
// composite draws from directly, and its image is the one a multisampled
// layer gives; a pass that draws edges still gets samples when it asks.
TEST_F(OpenglRenderTargetTest, ASingleSampleTargetTakesAMultisampledLayerWhenAsked)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    const std::array<float, 4> colour{0.2f, 0.4f, 0.1f, 0.6f};
    const std::vector<std::uint8_t> multisampled = renderColour(5, 3, colour, 1.0f);

    target.resize(5, 3, false);
    target.bind();
    GLint type = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    EXPECT_EQ(static_cast<GLenum>(type), GL_TEXTURE);
    EXPECT_EQ(integer(GL_SAMPLES), 0);

    target.pushLayer(false, false, true);
    EXPECT_EQ(integer(GL_SAMPLES), std::min(8, integer(GL_MAX_SAMPLES)));
    ColourPass edges;
    edges.draw({1.0f, 0.0f, 0.0f, 1.0f});
    const GlTexture resolved = target.popToTexture();
    EXPECT_TRUE(resolved);
    EXPECT_EQ(integer(GL_SAMPLES), 0) << "the single-sample layer is attached again";

    ColourPass pass;
    pass.draw(colour);
    target.composite(1.0f);
    EXPECT_EQ(readPixels(5, 3), multisampled);
    EXPECT_EQ(target.layerCount(), 0u);
    EXPECT_TRUE(drainErrors().empty());
}

// A 16-bit target keeps 16-bit steps, and colour brighter than its alpha
// (an effect's sum that overshoots) leaves at the host's 16-bit maximum,
// not above it: the read-back copies the buffer as it is.
TEST_F(OpenglRenderTargetTest, SixteenBitOutputStaysWithinTheHostsRange)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(2, 1, false, GL_RGBA16);
    target.bind();
    ColourPass pass;
    pass.draw({1.0f, 0.25f, 1000.0f / 65535.0f, 0.5f}); // premultiplied: red is twice the alpha
    target.composite(65535.0f / 32768.0f);
    std::array<std::uint16_t, 8> pixels{};
    glReadPixels(0, 0, 2, 1, GL_RGBA, GL_UNSIGNED_SHORT, pixels.data());
    EXPECT_EQ(pixels[0], 16384) << "alpha";
    EXPECT_EQ(pixels[1], 32768) << "red, capped";
    EXPECT_EQ(pixels[2], 16384) << "green";
    EXPECT_NEAR(pixels[3], 1000.0, 1.0) << "blue, a step no 8-bit buffer holds";
    EXPECT_TRUE(drainErrors().empty());
}

// A spread of premultiplied colours over 256 x 64 pixels: every 8-bit step
// and 63 values between each two (a 64th of a step: halfway included, where
// the float times 255 is the half step exactly), translucent and
// transparent alphas, colour above alpha. Drawn from a float texture, texel
// for pixel, as they are or as a last pass writing the host's pixels
// writes them.
class PremultipliedSpreadPass {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 64;

    explicit PremultipliedSpreadPass(bool hostPixels)
    {
        std::vector<float> texels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const double between = y / 64.0;
                const auto value = [](double steps) { return static_cast<float>(std::min(steps / 255.0, 1.0)); };
                const float alpha = y % 8 == 3 ? 0.0f : value((x * 7 + y * 37) % 256 + between);
                texels.insert(texels.end(),
                              {value(x + between), value(0.7 * x + between), value(1.3 * x + between), alpha});
            }
        }
        spread_ = makeFloatTexture(kWidth, kHeight, texels.data());
        std::string source = "#version 330\n";
        source += kStoredAsUnorm8Glsl;
        source += kHostPixelGlsl;
        source += "uniform sampler2D spread;\n"
                  "out vec4 colourOut;\n"
                  "void main()\n"
                  "{\n"
                  "    vec4 c = texelFetch(spread, ivec2(gl_FragCoord.xy), 0);\n";
        source += hostPixels ? "    colourOut = hostPixel(storedAsUnorm8(c), 1.0, true);\n}\n"
                             : "    colourOut = c;\n}\n";
        quad_.program = makeFullFrameQuadProgram(source);
    }

    void draw()
    {
        ASSERT_TRUE(quad_.begin());
        quad_.program->setTexture("spread", spread_.name(), 0);
        quad_.draw();
        glBindTexture(GL_TEXTURE_2D, 0);
    }

private:
    GlTexture spread_;
    QuadObjects quad_;
};

// The spread composited from the layer, the host's pixels as the read-back
// finds them.
std::vector<std::uint8_t> compositedSpread()
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(PremultipliedSpreadPass::kWidth, PremultipliedSpreadPass::kHeight, false);
    target.bind();
    PremultipliedSpreadPass(false).draw();
    target.composite(1.0f);
    return readPixels(PremultipliedSpreadPass::kWidth, PremultipliedSpreadPass::kHeight);
}

// Over a single-sample 8-bit layer, a last pass may write the host's pixels
// itself: through storedAsUnorm8 and hostPixel it gives the composite's
// bytes, the layer's rounding and all, and the composite then only pops
// the layer.
TEST_F(OpenglRenderTargetTest, AHostOutputPassGivesTheBytesTheCompositeGives)
{
    const std::vector<std::uint8_t> expected = compositedSpread();

    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.bind();
    ASSERT_TRUE(target.beginHostOutputPass());
    PremultipliedSpreadPass(true).draw();
    target.composite(1.0f);
    EXPECT_EQ(readPixels(PremultipliedSpreadPass::kWidth, PremultipliedSpreadPass::kHeight), expected);
    EXPECT_EQ(target.layerCount(), 0u);
    EXPECT_TRUE(drainErrors().empty());
}

// Layers whose storage a pass cannot reproduce so are composited as before:
// the call binds nothing and the pass draws into the layer. And a host
// output pass counts for its own render only: a render that began one and
// failed before its composite leaves the next composited from its layer.
TEST_F(OpenglRenderTargetTest, OnlyASingleSample8BitLayerTakesAHostOutputPass)
{
    struct Row {
        const char *label;
        bool multisample;
        GLenum format;
    };
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    const std::array<float, 4> colour = {0.25f, 0.25f, 0.25f, 0.5f};
    for (const Row &row : {Row{"multisampled", true, GL_RGBA8}, Row{"16-bit", false, GL_RGBA16},
                           Row{"float", false, GL_RGBA32F}}) {
        SCOPED_TRACE(row.label);
        target.resize(5, 3, row.multisample, row.format);
        target.bind();
        EXPECT_FALSE(target.beginHostOutputPass());
        ColourPass().draw(colour);
        target.composite(1.0f);
        EXPECT_EQ(readPixels(5, 3)[1], compositedPixel(colour, 1.0f)[1]);
    }

    target.resize(5, 3, false);
    target.bind();
    ASSERT_TRUE(target.beginHostOutputPass());
    (void)target.popToTexture(); // the render ends early
    EXPECT_EQ(renderColour(5, 3, colour, 1.0f)[1], compositedPixel(colour, 1.0f)[1]);
    EXPECT_TRUE(drainErrors().empty());
}

// A framebuffer that cannot be drawn into ends the render with an error
// rather than drawing nothing as a success; the layer pushed for it is
// popped by the render's scope, and the target works again afterwards.
TEST_F(OpenglRenderTargetTest, AnIncompleteFramebufferRaises)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(0, 0); // no image at all: incomplete
    try {
        target.bind();
        ADD_FAILURE() << "an incomplete layer was drawn into";
    } catch (const GlRefusal &refusal) {
        EXPECT_EQ(refusal.code(), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_NE(std::string(refusal.what()).find("incomplete"), std::string::npos) << refusal.what();
    }
    while (target.layerCount() > 0)
        (void)target.popToTexture();
    drainErrors();

    const GlTexture empty = target.createEmptyTexture(Vector2d(0, 0));
    target.resize(2, 2);
    target.bind();
    EXPECT_THROW(target.beginRenderToTexture(empty.name(), Vector2d(0, 0)), GlRefusal);
    target.endRenderToTexture();
    drainErrors();
    ColourPass pass;
    pass.draw({1.0f, 1.0f, 1.0f, 1.0f});
    target.composite(1.0f);
    EXPECT_EQ(readPixels(2, 2)[0], 255) << "a good render after the refusals draws";
}

// A size beyond the GL's limits is refused before anything is made, with
// the out-of-memory code and the size and limit named; the target keeps
// what it had.
TEST_F(OpenglRenderTargetTest, ASizeBeyondTheLimitsIsRefusedAsOutOfMemory)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(3, 2);
    const GLint limit = integer(GL_MAX_RENDERBUFFER_SIZE);
    for (const auto &[width, height] : {std::pair{limit + 1, 64}, std::pair{64, limit + 1}}) {
        try {
            target.resize(width, height);
            ADD_FAILURE() << "resized to " << width << " x " << height;
        } catch (const GlRefusal &refusal) {
            EXPECT_EQ(refusal.code(), PF_Err_OUT_OF_MEMORY);
            const std::string message = refusal.what();
            EXPECT_NE(message.find(std::to_string(width) + " x " + std::to_string(height)), std::string::npos)
                << message;
            EXPECT_NE(message.find(std::to_string(limit)), std::string::npos) << message;
        }
        EXPECT_EQ(target.width(), 3);
        EXPECT_EQ(target.height(), 2);
    }
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(OpenglRenderTargetTest, RenderingToATextureReturnsToTheLayerAndItsViewport)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(6, 4);
    target.bind();
    const GLint multisample = integer(GL_DRAW_FRAMEBUFFER_BINDING);
    const GLuint layer = attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);

    const GlTexture texture = target.createEmptyTexture(Vector2d(3, 2));
    target.beginRenderToTexture(texture.name(), Vector2d(3, 2), 0);
    const GLint temporary = integer(GL_DRAW_FRAMEBUFFER_BINDING);
    EXPECT_NE(temporary, multisample);
    EXPECT_EQ(attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0), texture.name());
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 3, 2}));
    ColourPass colour;
    colour.draw({0.5f, 0.25f, 1.0f, 1.0f});
    target.endRenderToTexture();

    EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), multisample);
    EXPECT_EQ(attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0), layer);
    EXPECT_EQ(static_cast<GLenum>(integer(GL_DRAW_BUFFER0)), GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 6, 4}));
    // Kept for the next pass, holding on to no texture.
    EXPECT_EQ(glIsFramebuffer(static_cast<GLuint>(temporary)), GL_TRUE);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(temporary));
    EXPECT_EQ(attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0), 0u);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(multisample));
    EXPECT_EQ(target.layerCount(), 1u);

    // The texture holds the pass; the layer, drawn from it, holds it too.
    std::vector<float> texels(3 * 2 * 4);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (std::size_t i = 0; i < texels.size(); i += 4)
        EXPECT_EQ((std::array<float, 4>{texels[i], texels[i + 1], texels[i + 2], texels[i + 3]}),
                  (std::array<float, 4>{0.5f, 0.25f, 1.0f, 1.0f}));
    TexturePass copy;
    copy.draw(texture.name());
    target.composite(1.0f);
    const Bytes expected = compositedPixel({0.5f, 0.25f, 1.0f, 1.0f}, 1.0f);
    const std::vector<std::uint8_t> pixels = readPixels(6, 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(pixels[i + k], expected[k], 1) << "pixel " << i / 4;
    EXPECT_TRUE(drainErrors().empty());
}

struct EmptyTextureCase {
    const char *label;
    Vector2d size;
    OpenglRenderTarget::TextureStorage storage;
    GLenum internalFormat;
    GLint width, height;
};

const EmptyTextureCase kEmptyTextureCases[] = {
    {"float", {5, 3}, OpenglRenderTarget::TextureStorage::Float32, GL_RGBA32F, 5, 3},
    {"8-bit", {5, 3}, OpenglRenderTarget::TextureStorage::Unorm8, GL_RGBA8, 5, 3},
    {"two-channel float", {5, 3}, OpenglRenderTarget::TextureStorage::Float32Rg, GL_RG32F, 5, 3},
    {"one-channel float", {5, 3}, OpenglRenderTarget::TextureStorage::Float32R, GL_R32F, 5, 3},
    {"fractional size", {4.9, 2.2}, OpenglRenderTarget::TextureStorage::Float32, GL_RGBA32F, 4, 2},
    {"negative size", {-3, 0}, OpenglRenderTarget::TextureStorage::Float32, GL_RGBA32F, 0, 0},
};

// The render target's textures for effects: width x height of
// `internalFormat` (not asked of an empty one), linear filtering, clamped
// edges. With `zeroFilled`, every texel 0.
void expectEffectTexture(GLuint texture, GLint width, GLint height, GLenum internalFormat, bool zeroFilled)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
    EXPECT_EQ(value, height);
    if (width > 0) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
        EXPECT_EQ(static_cast<GLenum>(value), internalFormat);
    }
    if (width > 0 && zeroFilled) {
        std::vector<float> texels(static_cast<std::size_t>(width) * height * 4, -1.0f);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
        // A storage without alpha reads it as 1 (and missing colour as 0).
        const float alpha = internalFormat == GL_RG32F || internalFormat == GL_R32F ? 1.0f : 0.0f;
        for (std::size_t i = 0; i < texels.size(); i += 4) {
            ASSERT_EQ(texels[i], 0.0f) << "texel " << i / 4;
            ASSERT_EQ(texels[i + 1], 0.0f) << "texel " << i / 4;
            ASSERT_EQ(texels[i + 2], 0.0f) << "texel " << i / 4;
            ASSERT_EQ(texels[i + 3], alpha) << "texel " << i / 4;
        }
    }
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        glGetTexParameteriv(GL_TEXTURE_2D, filter, &value);
        EXPECT_EQ(static_cast<GLenum>(value), GL_LINEAR);
    }
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glGetTexParameteriv(GL_TEXTURE_2D, wrap, &value);
        EXPECT_EQ(static_cast<GLenum>(value), GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(OpenglRenderTargetTest, EmptyTexturesAreZeroFilledInTheStorageAskedFor)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    for (const EmptyTextureCase &c : kEmptyTextureCases) {
        SCOPED_TRACE(c.label);
        const GlTexture texture = target.createEmptyTexture(c.size, c.storage);
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0) << "left unbound";
        expectEffectTexture(texture.name(), c.width, c.height, c.internalFormat, true);
        EXPECT_TRUE(drainErrors().empty());
    }
}

// What an effect keeps for its passes: the same texture while the size and
// the storage stay, new storage (and the old gone) when either changes.
TEST_F(OpenglRenderTargetTest, AKeptTextureIsRemadeOnlyAtAnotherSizeOrStorage)
{
    using Storage = OpenglRenderTarget::TextureStorage;
    struct Step {
        const char *what;
        Vector2d size;
        Storage storage;
        GLenum internalFormat;
        bool reused;
    };
    const Step steps[] = {
        {"first", {5, 3}, Storage::Float32, GL_RGBA32F, false},
        {"same again", {5, 3}, Storage::Float32, GL_RGBA32F, true},
        {"a fraction more", {5.7, 3.2}, Storage::Float32, GL_RGBA32F, true},
        {"another size", {6, 3}, Storage::Float32, GL_RGBA32F, false},
        {"8 bits", {6, 3}, Storage::Unorm8, GL_RGBA8, false},
        {"8 bits again", {6, 3}, Storage::Unorm8, GL_RGBA8, true},
        {"float again", {6, 3}, Storage::Float32, GL_RGBA32F, false},
        {"two float channels", {6, 3}, Storage::Float32Rg, GL_RG32F, false},
        {"two float channels again", {6, 3}, Storage::Float32Rg, GL_RG32F, true},
        {"one float channel", {6, 3}, Storage::Float32R, GL_R32F, false},
        {"one float channel again", {6, 3}, Storage::Float32R, GL_R32F, true},
    };
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    KeptTexture kept;
    GLuint previous = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const GLint bound = integer(GL_TEXTURE_BINDING_2D);
        const GLuint name = target.keepTexture(kept, step.size, step.storage);
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), bound) << "the binding is left as it was";
        EXPECT_EQ(name, kept.texture.name());
        expectKeptOrRemade({name}, {previous}, step.reused);
        // Its contents are left undefined: nothing is filled.
        expectEffectTexture(name, static_cast<GLint>(step.size.x), static_cast<GLint>(step.size.y),
                            step.internalFormat, false);
        previous = name;
    }
    EXPECT_TRUE(drainErrors().empty());
}

// A pass that overwrites every texel starts on what the texture held: no
// clear. Cleared passes, and any pass while blending is on (it would mix
// with what was there), start on transparent black.
TEST_F(OpenglRenderTargetTest, OnlyPassesThatOverwriteKeepWhatTheTextureHeld)
{
    using Contents = OpenglRenderTarget::OldContents;
    struct Case {
        const char *what;
        Contents contents;
        bool blending;
        float expected; // every channel, after a pass that draws nothing
    };
    const Case cases[] = {
        {"cleared", Contents::Cleared, false, 0.0f},
        {"overwritten", Contents::Overwritten, false, 0.5f},
        {"overwritten with blending on", Contents::Overwritten, true, 0.0f},
    };
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(4, 4);
    target.bind();
    ColourPass colour;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GlTexture texture = target.createEmptyTexture(Vector2d(3, 2));
        target.beginRenderToTexture(texture.name(), Vector2d(3, 2));
        colour.draw({0.5f, 0.5f, 0.5f, 0.5f});
        target.endRenderToTexture();

        if (c.blending)
            glEnable(GL_BLEND);
        target.beginRenderToTexture(texture.name(), Vector2d(3, 2), 0, c.contents);
        target.endRenderToTexture();
        glDisable(GL_BLEND);

        std::vector<float> texels(3 * 2 * 4, -1.0f);
        glBindTexture(GL_TEXTURE_2D, texture.name());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(texels, std::vector<float>(texels.size(), c.expected));
    }
    EXPECT_TRUE(drainErrors().empty());
}

// The same for a render's layer: one the passes overwrite starts on what its
// storage held (here the image of the render before, whose layer it takes
// again), single-sample or multisampled, while its depth is cleared all the
// same; a cleared one, or one pushed while blending is on, starts
// transparent.
TEST_F(OpenglRenderTargetTest, OnlyALayerThePassesOverwriteKeepsWhatItHeld)
{
    using Contents = OpenglRenderTarget::OldContents;
    struct Case {
        const char *what;
        bool multisample;
        Contents contents;
        bool blending;
        std::uint8_t expected; // every byte, after a render that draws nothing
    };
    const Case cases[] = {
        {"cleared", false, Contents::Cleared, false, 0},
        {"overwritten", false, Contents::Overwritten, false, 255},
        {"overwritten with blending on", false, Contents::Overwritten, true, 0},
        {"multisampled, cleared", true, Contents::Cleared, false, 0},
        {"multisampled, overwritten", true, Contents::Overwritten, false, 255},
    };
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    ColourPass white;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        target.resize(4, 3, c.multisample);
        // A render that draws white and leaves depth 0.5 behind.
        target.bind(true, false);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        white.draw({1.0f, 1.0f, 1.0f, 1.0f});
        glDisable(GL_DEPTH_TEST);
        target.composite(1.0f);

        if (c.blending) {
            // bind() turns blending off: a layer pushed by hand.
            glEnable(GL_BLEND);
            target.pushLayer(true, false, c.multisample, c.contents);
            glDisable(GL_BLEND);
        } else {
            target.bind(true, false, c.contents);
        }
        if (!c.multisample) {
            float depth = 0.0f;
            glReadPixels(1, 1, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
            EXPECT_EQ(depth, 1.0f) << "depth must be cleared whatever the colour";
        }
        target.composite(1.0f);
        EXPECT_EQ(readPixels(4, 3), std::vector<std::uint8_t>(4 * 3 * 4, c.expected));
    }
    EXPECT_TRUE(drainErrors().empty());
}

// A pass may skip the clear only when its program draws: one that cannot
// be built raises before the pass binds anything, so a kept texture never
// comes out holding its old image as if drawn.
TEST_F(OpenglRenderTargetTest, OnlyAProgramThatBuildsOverwrites)
{
    const std::string vertex = kFullFrameQuadVertexShader;
    OpenglShader builds(vertex, "#version 330\nout vec4 colourOut;\nvoid main() { colourOut = vec4(1.0); }\n");
    OpenglShader fails(vertex, "#version 330\nout vec4 colourOut;\nvoid main() { colourOut = undeclared; }\n");
    EXPECT_EQ(OpenglRenderTarget::contentsBefore(builds), OpenglRenderTarget::OldContents::Overwritten);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(builds.program())) << "made current";
    const GLint framebuffer = integer(GL_DRAW_FRAMEBUFFER_BINDING);
    EXPECT_THROW(OpenglRenderTarget::contentsBefore(fails), GlRefusal);
    EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), framebuffer);
    drainErrors();
}

// Popping a layer resolves it and puts the one below back in place, with
// that layer's own depth buffer; a layer above never inherits it.
TEST_F(OpenglRenderTargetTest, PoppingALayerReattachesTheOneBelow)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    target.resize(4, 4);
    target.bind(true, false);
    const GLint multisample = integer(GL_DRAW_FRAMEBUFFER_BINDING);
    const GLuint lowerColour = attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    const GLuint lowerDepth = attachedObject(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT);
    ASSERT_NE(lowerDepth, 0u);

    target.pushLayer(false, false);
    EXPECT_EQ(attachedObject(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT), 0u);
    ColourPass red;
    red.draw({1.0f, 0.0f, 0.0f, 1.0f});
    const GlTexture resolved = target.popToTexture();
    ASSERT_TRUE(resolved);
    EXPECT_EQ(target.layerCount(), 1u);
    EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), multisample);
    EXPECT_EQ(attachedObject(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0), lowerColour);
    EXPECT_EQ(attachedObject(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT), lowerDepth);

    std::vector<std::uint8_t> texels(4 * 4 * 4);
    glBindTexture(GL_TEXTURE_2D, resolved.name());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (std::size_t i = 0; i < texels.size(); i += 4)
        EXPECT_EQ((Bytes{texels[i], texels[i + 1], texels[i + 2], texels[i + 3]}),
                  (Bytes{255, 0, 0, 255}));

    target.composite(1.0f);
    EXPECT_EQ(readPixels(4, 4), std::vector<std::uint8_t>(4 * 4 * 4, 0))
        << "the lower layer was never drawn into";
    EXPECT_TRUE(drainErrors().empty());
}

// Layers left on the stack (a render that ended early) go at release with
// their depth and stencil buffers; destroy takes the rest.
TEST_F(OpenglRenderTargetTest, ReleaseAndDestroyLeaveNoGlObjects)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    {
        target.resize(4, 4);
        target.bind(true, true);
        target.pushLayer(true, true);
        target.pushLayer(false, true);
        ColourPass pass;
        pass.draw({0.2f, 0.4f, 0.6f, 0.8f});
        target.composite(1.0f);
        const GlTexture scratch = target.createEmptyTexture(Vector2d(2, 2));
        target.beginRenderToTexture(scratch.name(), Vector2d(2, 2), 0);
        target.endRenderToTexture();
    }
    ASSERT_EQ(target.layerCount(), 2u);

    target.release();
    EXPECT_EQ(target.layerCount(), 0u);
    EXPECT_EQ(target.width(), 0);
    LiveObjects live = liveObjects();
    EXPECT_TRUE(live.renderbuffers.empty()) << live;
    EXPECT_TRUE(live.framebuffers.empty()) << live;
    EXPECT_TRUE(live.textures.empty()) << live;
    EXPECT_EQ(live.programs.size(), 1u) << "the output quad stays until destroy: " << live;

    target.destroy();
    live = liveObjects();
    EXPECT_TRUE(live.empty()) << live;
    EXPECT_TRUE(drainErrors().empty());
}

// Global set-down destroys the target for good as far as the plug-in is
// concerned, but the process may load it again: the next set-up renders.
TEST_F(OpenglRenderTargetTest, ATargetDestroyedAtSetDownRendersAgainAfterSetUp)
{
    renderColour(3, 3, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f);
    OpenglRenderTarget::instance().destroy();
    const std::vector<std::uint8_t> pixels = renderColour(3, 3, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f);
    EXPECT_EQ((Bytes{pixels[0], pixels[1], pixels[2], pixels[3]}), (Bytes{255, 0, 0, 255}));
    EXPECT_TRUE(drainErrors().empty());
}

} // namespace
} // namespace Orvyn::testing
