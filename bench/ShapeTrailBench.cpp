// QX Shape Trail at 1920 x 1080, 8 bits (the only depth it takes): one
// instance, and the longest trail of 20, where every pixel evaluates the
// shape and filters the layer once per instance. Both draw a shadow and
// show the layer outside the shape, over the whole frame. A trail of 20
// smaller shapes showing the layer inside them, with a stroke, leaves most
// of the frame to the background.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kShapeSize1 = 2;
constexpr PF_ParamIndex kFillType = 6;
constexpr PF_ParamIndex kEdgeType = 9;
constexpr PF_ParamIndex kInstances = 18;
constexpr PF_ParamIndex kPositionXOffset = 21;
constexpr PF_ParamIndex kRotationOffset = 25;
constexpr PF_ParamIndex kScaleXOffset = 23;
constexpr PF_ParamIndex kScaleYOffset = 24;

constexpr A_long kFillInside = 2;
constexpr A_long kStroke = 2;

void trail(Host::ParamModel &params, A_long instances)
{
    params.setSlider(kInstances, instances);
    params.setFloatSlider(kPositionXOffset, 20.0);
    params.setFloatSlider(kRotationOffset, 9.0);
    params.setFloatSlider(kScaleXOffset, 4.0);
    params.setFloatSlider(kScaleYOffset, 4.0);
}

void cutOutTrail(Host::ParamModel &params)
{
    trail(params, 20);
    params.setSlider(kShapeSize1, 120);
    params.setPopup(kFillType, kFillInside);
    params.setPopup(kEdgeType, kStroke);
    params.setFloatSlider(kPositionXOffset, 40.0);
}

QX_BENCH_EFFECT(ShapeTrail_8bit_1Instance, QX_PLUGIN_DIR, "QX Shape Trail", 8,
                [](Host::ParamModel &params) { trail(params, 1); });
QX_BENCH_EFFECT(ShapeTrail_8bit_20Instances, QX_PLUGIN_DIR, "QX Shape Trail", 8,
                [](Host::ParamModel &params) { trail(params, 20); });
QX_BENCH_EFFECT(ShapeTrail_8bit_20Instances_FillInside, QX_PLUGIN_DIR, "QX Shape Trail", 8, cutOutTrail);

} // namespace
} // namespace Orvyn::Bench
