// The effects that upload layers as textures on every render give each one
// back: after many renders the plug-in's share group holds no more texture
// names than after the first few. The names are counted from a context the
// test makes in that share group (no context of the host's sees them), the
// way the GL tests count objects: every name in a range asked glIsTexture.
#include "EffectSession.hpp"
#include "ImageCompare.hpp"

#include "platform/qxgl.h"
#include "platform/qxgl_testing.h"

// The programs are counted too, so the core functions are declared.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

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
        UploadCase{"SimpleBox", "QX Simple Box", {4, 29}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvyn::Testing
