// QX Frame Fit at 1920 x 1080, 8 bits (the only depth it takes), with the
// input as its content: a 60 x 60 frame stretched, and repeated in 36-pixel
// tiles (about 1500 of them), and Aspect Fill content uploaded each frame.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"
#include "host/World.hpp"

#include <memory>

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kFrameScale = 1;
constexpr PF_ParamIndex kFrameLayer = 2;
constexpr PF_ParamIndex kContentLayer = 3;
constexpr PF_ParamIndex kMarginTop = 5;
constexpr PF_ParamIndex kContentScale = 10;

// Gold stripes round a transparent middle, 12-pixel margins.
Host::World &stripedFrame()
{
    static const std::unique_ptr<Host::World> frame = [] {
        auto world = std::make_unique<Host::World>(60, 60, PF_PixelFormat_ARGB32);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool border = x < 12 || x >= 48 || y < 12 || y >= 48;
                world->setPixel(x, y, border ? ((x + y) % 6 < 3 ? Host::PixelValue{255, 230, 200, 120}
                                                                 : Host::PixelValue{255, 180, 140, 60})
                                             : Host::PixelValue{0, 0, 0, 0});
            }
        return world;
    }();
    return *frame;
}

void framed(Host::ParamModel &params, A_long frameScale)
{
    params.setLayerImage(kFrameLayer, stripedFrame());
    params.setLayer(kContentLayer, Host::LayerChoice::Input);
    params.setPopup(kFrameScale, frameScale);
    params.setPopup(kContentScale, 1);
    for (PF_ParamIndex i = kMarginTop; i < kMarginTop + 4; ++i)
        params.setSlider(i, 12);
}

QX_BENCH_EFFECT(FrameFit_8bit_Stretch, QX_PLUGIN_DIR, "QX Frame Fit", 8,
                [](Host::ParamModel &params) { framed(params, 1); });
QX_BENCH_EFFECT(FrameFit_8bit_Repeat, QX_PLUGIN_DIR, "QX Frame Fit", 8,
                [](Host::ParamModel &params) { framed(params, 2); });

} // namespace
} // namespace Orvyn::Bench
