// QX Pattern Grid at 1920 x 1080, 8 bits (the only depth it takes): a
// 10 x 10 grid and the finest the counts allow, 80 x 80, where the cell
// buffer holds 6400 quads. Half the cells are swept, turned and scaled,
// and rows are offset, so every cell runs the whole sample path.
#include "EffectBench.hpp"

#include "effects/generators/patterngrid/PatternGridParams.hpp"
#include "host/ParamModel.hpp"

namespace Orvyn::Bench {
namespace {

using namespace PatternGrid;

void grid(Host::ParamModel &params, A_long count)
{
    params.setSlider(kColumnCountParam, count);
    params.setSlider(kRowCountParam, count);
    params.setAngle(kRotationParam, 45 << 16);
    params.setFloatSlider(kScaleParam, -30.0);
    params.setFloatSlider(kOffsetXParam, 20.0);
    params.setFloatSlider(kGridOffsetParam, 1920.0 / count / 2);
}

QX_BENCH_EFFECT(PatternGrid_8bit_10x10, QX_PLUGIN_DIR, "QX Pattern Grid", 8,
                [](Host::ParamModel &params) { grid(params, 10); });
QX_BENCH_EFFECT(PatternGrid_8bit_80x80, QX_PLUGIN_DIR, "QX Pattern Grid", 8,
                [](Host::ParamModel &params) { grid(params, 80); });

} // namespace
} // namespace Orvyn::Bench
