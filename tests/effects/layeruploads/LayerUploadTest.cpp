// The effects that upload layers as textures on every render give each one
// back: after many renders the plug-in's share group holds no more texture
// names than after the first few. Each layer goes into a texture kept from
// render to render, as deep as the layer (8-bit), rewritten while the
// layer's size stays and made anew at another size; every render shows its
// own layer. The names are counted from a context the test makes in that
// share group (no context of the host's sees them), the way the GL tests
// count objects: every name in a range asked glIsTexture.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"

#include "platform/qxgl.h"
#include "platform/qxgl_testing.h"

// The programs are counted too, so the core functions are declared.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

// Far more names than the renders below could ever use, so that a driver
// handing out ever new names still has every leaked one counted.
constexpr GLuint kNameRange = 1u << 14;

struct Census {
    int textures = 0;
    int programs = 0;
};

// A texture as the share group holds it: its name and its texels as
// stored, row 0 first.
struct HeldTexture {
    GLuint name = 0;
    std::vector<std::uint8_t> texels;
};

// A context sharing the objects of the plug-in loaded in this process.
class ShareGroupCounter {
public:
    ShareGroupCounter()
    {
        share_ = qxglTestingAnyLiveContext();
        if (share_ == nullptr || qxglCreateHiddenWindow(&dc_) == 0 || qxglSetPixelFormat(&dc_) == 0)
            return;
        context_ = qxglCreateContextAttribs(&dc_, share_, 3, 3);
    }
    ~ShareGroupCounter()
    {
        if (context_ != nullptr)
            qxglDeleteContext(context_);
        qxglDestroyHiddenWindow(&dc_);
    }
    ShareGroupCounter(const ShareGroupCounter &) = delete;
    ShareGroupCounter &operator=(const ShareGroupCounter &) = delete;

    bool ready() const { return context_ != nullptr; }

    // Current only while counting: the host makes its own context current
    // for each command.
    Census count()
    {
        Census census;
        if (qxglMakeCurrent(&dc_, context_) == 0)
            return census;
        for (GLuint name = 1; name <= kNameRange; ++name) {
            census.textures += glIsTexture(name) == GL_TRUE ? 1 : 0;
            census.programs += glIsProgram(name) == GL_TRUE ? 1 : 0;
        }
        qxglMakeCurrent(nullptr, nullptr);
        return census;
    }

    // Every texture of `width` x `height` stored as 8-bit colour (GL_RGBA8),
    // in the order of the names.
    std::vector<HeldTexture> eightBitTextures(int width, int height)
    {
        std::vector<HeldTexture> held;
        if (qxglMakeCurrent(&dc_, context_) == 0)
            return held;
        for (GLuint name = 1; name <= kNameRange; ++name) {
            if (glIsTexture(name) != GL_TRUE)
                continue;
            glBindTexture(GL_TEXTURE_2D, name);
            GLint w = 0, h = 0, format = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
            if (w == width && h == height && format == GL_RGBA8) {
                HeldTexture texture{name, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.texels.data());
                held.push_back(std::move(texture));
            }
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        qxglMakeCurrent(nullptr, nullptr);
        return held;
    }

private:
    QXGLContext share_ = nullptr;
    QXGLDeviceContext dc_{};
    QXGLContext context_ = nullptr;
};

std::unique_ptr<World> pattern(int width, int height, int seed)
{
    auto world = std::make_unique<World>(width, height, PF_PixelFormat_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            world->setPixel(x, y,
                            PixelValue{255, static_cast<float>((x * 37 + seed * 11) % 256),
                                       static_cast<float>((y * 53 + seed * 29) % 256),
                                       static_cast<float>((x * y + seed * 71) % 256)});
    return world;
}

// The host's 8-bit pixels of `world`, row after row without padding, in its
// channel order: what an upload that keeps them unchanged stores.
std::vector<std::uint8_t> hostBytes(const World &world)
{
    const PF_EffectWorld &def = *world.def();
    std::vector<std::uint8_t> bytes(std::size_t(def.width) * def.height * 4);
    for (A_long y = 0; y < def.height; ++y)
        std::memcpy(&bytes[std::size_t(y) * def.width * 4], static_cast<const char *>(def.data) + y * def.rowbytes,
                    std::size_t(def.width) * 4);
    return bytes;
}

std::vector<GLuint> namesOf(const std::vector<HeldTexture> &held)
{
    std::vector<GLuint> names;
    for (const HeldTexture &texture : held)
        names.push_back(texture.name);
    return names;
}

struct UploadCase {
    const char *name;
    const char *effect;
    std::vector<PF_ParamIndex> layers; // each given the same image
    // Whatever else makes the effect draw its layers.
    std::function<void(Host::ParamModel &)> setUp = [](Host::ParamModel &) {};
    friend void PrintTo(const UploadCase &c, std::ostream *os) { *os << c.name; }
};

class LayerUploads : public ::testing::TestWithParam<UploadCase> {};

TEST_P(LayerUploads, LeaveNoTextureBehind)
{
    const UploadCase &c = GetParam();
    EffectSession session(c.effect);
    auto input = pattern(32, 32, 1);
    auto layer = pattern(64, 64, 2);
    for (const PF_ParamIndex index : c.layers)
        session.params().setLayerImage(index, *layer);
    c.setUp(session.params());

    const auto first = renderClean(session, *input);
    for (int k = 0; k < 2; ++k)
        renderClean(session, *input);
    ShareGroupCounter counter;
    ASSERT_TRUE(counter.ready()) << "no context in the plug-in's share group";
    const Census settled = counter.count();
    // Seen from the share group: the plug-in's programs are there.
    ASSERT_GT(settled.programs, 0);

    std::unique_ptr<World> last;
    for (int k = 0; k < 24; ++k)
        last = renderClean(session, *input);
    const Census after = counter.count();
    EXPECT_EQ(after.textures, settled.textures) << "texture names live after 3 renders " << settled.textures
                                                << ", after 27 " << after.textures;
    // The renders are the same frame each time, and one the layers show
    // in: without them it is another, so each render did take them.
    EXPECT_TRUE(sameImage(*first, *last));
    for (const PF_ParamIndex index : c.layers)
        session.params().setLayer(index, Host::LayerChoice::None);
    EXPECT_FALSE(sameImage(*last, *renderClean(session, *input)));
}

// A layer's texture is kept from render to render: another image of the
// same size is written into the same texture, one of another size gets a
// new texture (the old one gone), and no layer lets it go. Each layer
// parameter the case gives an image of its own is one texture, held as
// deep as the layer. Whatever the texture held before, every render shows
// its own layer: the same pixels as the render of that image on fresh
// storage earlier in the session.
TEST_P(LayerUploads, KeepTheirTextureWhileTheLayerKeepsItsSize)
{
    const UploadCase &c = GetParam();
    EffectSession session(c.effect);
    auto input = pattern(32, 32, 1);
    c.setUp(session.params());
    ShareGroupCounter counter;

    struct Step {
        const char *what;
        World *layer; // none: no layer
    };
    auto imageA = pattern(64, 64, 2);
    auto imageB = pattern(64, 64, 3);
    auto imageC = pattern(48, 40, 4);
    const auto show = [&](World *layer) {
        for (const PF_ParamIndex index : c.layers) {
            if (layer != nullptr)
                session.params().setLayerImage(index, *layer);
            else
                session.params().setLayer(index, Host::LayerChoice::None);
        }
        return renderClean(session, *input);
    };

    // Each image first on storage made for it: at the first layer, and
    // after a layer of another size.
    const auto noLayer = show(nullptr);
    ASSERT_TRUE(counter.ready()) << "no context in the plug-in's share group";
    const auto firstB = show(imageB.get());
    const std::vector<GLuint> namesB = namesOf(counter.eightBitTextures(64, 64));
    ASSERT_EQ(namesB.size(), c.layers.size()) << "one 8-bit texture a layer";

    // Another size: new textures, the old ones gone.
    show(imageC.get());
    EXPECT_TRUE(counter.eightBitTextures(64, 64).empty()) << "the old size's textures are let go";
    const std::vector<HeldTexture> heldC = counter.eightBitTextures(48, 40);
    ASSERT_EQ(heldC.size(), c.layers.size());
    for (const HeldTexture &texture : heldC) {
        EXPECT_EQ(std::count(namesB.begin(), namesB.end(), texture.name), 0) << "made anew";
        EXPECT_EQ(texture.texels, hostBytes(*imageC)) << "texture " << texture.name;
    }

    const auto firstA = show(imageA.get());
    ASSERT_FALSE(sameImage(*firstA, *firstB)) << "the layers do not show";
    const std::vector<HeldTexture> heldA = counter.eightBitTextures(64, 64);
    ASSERT_EQ(heldA.size(), c.layers.size());
    for (const HeldTexture &texture : heldA)
        EXPECT_EQ(texture.texels, hostBytes(*imageA)) << "texture " << texture.name;

    // Another image of the same size: the same textures, rewritten, and
    // the render that of the image on fresh storage.
    EXPECT_TRUE(sameImage(*show(imageB.get()), *firstB)) << "B after A shows B";
    const std::vector<HeldTexture> heldB = counter.eightBitTextures(64, 64);
    EXPECT_EQ(namesOf(heldB), namesOf(heldA)) << "kept while the size stays";
    for (const HeldTexture &texture : heldB)
        EXPECT_EQ(texture.texels, hostBytes(*imageB)) << "texture " << texture.name;

    // No layer: drawn as without one, and nothing kept for it.
    EXPECT_TRUE(sameImage(*show(nullptr), *noLayer)) << "no layer after B shows none";
    EXPECT_TRUE(counter.eightBitTextures(64, 64).empty());
}

// A layer the host will not hand out shows nothing, as no layer does:
// never the layer the kept texture holds from the render before, which
// goes.
TEST_P(LayerUploads, ALayerNotHandedOutShowsNoneOfTheRenderBefore)
{
    const UploadCase &c = GetParam();
    EffectSession session(c.effect);
    ShareGroupCounter counter;
    auto input = pattern(32, 32, 1);
    auto layer = pattern(64, 64, 2);
    c.setUp(session.params());
    for (const PF_ParamIndex index : c.layers)
        session.params().setLayer(index, Host::LayerChoice::None);
    const auto noLayer = renderClean(session, *input);
    for (const PF_ParamIndex index : c.layers)
        session.params().setLayerImage(index, *layer);
    ASSERT_FALSE(sameImage(*renderClean(session, *input), *noLayer)) << "the layers do not show";

    for (const PF_ParamIndex index : c.layers)
        session.effect().injection().failCheckout(index);
    // Effects that stop reading at a refusal report it; the output is
    // written either way.
    World output(32, 32, PF_PixelFormat_ARGB32);
    session.render(*input, output);
    EXPECT_TRUE(sameImage(output, *noLayer));
    ASSERT_TRUE(counter.ready()) << "no context in the plug-in's share group";
    EXPECT_TRUE(counter.eightBitTextures(64, 64).empty()) << "nothing of the render before is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Effects, LayerUploads,
    ::testing::Values(
        // Halfway through: both ends drawn.
        UploadCase{"TransitionPack", "QX Transition Pack", {1}, [](Host::ParamModel &p) { p.setFloatSlider(3, 50); }},
        // The map taken from the layer, and shown.
        UploadCase{"DisplacementMap", "QX Displacement Map", {16},
                   [](Host::ParamModel &p) {
                       p.setPopup(2, 2);
                       p.setCheckbox(21, true);
                   }},
        // The custom layer shown opaque.
        UploadCase{"Slicer", "QX Slicer", {8}, [](Host::ParamModel &p) { p.setFixedSlider(9, 100 << 16); }},
        UploadCase{"LookUpImage", "QX Look Up Image", {2}},
        UploadCase{"FrameFit", "QX Frame Fit", {2, 3}},
        // A face showing the effect's own layer takes the input's texture;
        // the front's and the right's layers of their own are uploaded.
        UploadCase{"SimpleBox", "QX Simple Box", {4, 29}},
        UploadCase{"SimpleCylinder", "QX Simple Cylinder", {1}},
        // "Custom Layer" colours the relief.
        UploadCase{"Bevel", "QX 3D Bevel", {16}, [](Host::ParamModel &p) { p.setPopup(14, 2); }},
        // "Custom Layer" fills the cells.
        UploadCase{"PatternGrid", "QX Pattern Grid", {5}, [](Host::ParamModel &p) { p.setPopup(3, 11); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvyn::Testing
