// QX Fill at 1920 x 1080, 8 bits (the only depth it takes): a solid colour
// in "Normal", and a radial gradient of all eleven stops with an offset
// focal point in "Overlay", the most work a pixel does.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kFillType = 1;
constexpr PF_ParamIndex kRadialRadius = 5;
constexpr PF_ParamIndex kFocalDistance = 8;
constexpr PF_ParamIndex kBlendMode = 10;
constexpr PF_ParamIndex kStopAmount = 11;

void radialElevenStops(Host::ParamModel &params)
{
    params.setPopup(kFillType, 3);
    params.setFloatSlider(kRadialRadius, 900.0);
    params.setFloatSlider(kFocalDistance, 40.0);
    params.setPopup(kBlendMode, 5);
    params.setPopup(kStopAmount, 10);
    for (int k = 0; k < 11; ++k)
        params.setColor(13 + 5 * k, PF_Pixel{255, static_cast<A_u_char>(23 * k), 90, static_cast<A_u_char>(250 - 20 * k)});
}

QX_BENCH_EFFECT(Fill_8bit_Solid, QX_PLUGIN_DIR, "QX Fill", 8);
QX_BENCH_EFFECT(Fill_8bit_Radial11StopsOverlay, QX_PLUGIN_DIR, "QX Fill", 8, radialElevenStops);

} // namespace
} // namespace Orvyn::Bench
