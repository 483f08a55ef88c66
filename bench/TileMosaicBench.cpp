// QX Tile Mosaic at 1920 x 1080, 8 and 16 bits: each shape at the default
// "Size" (10) with tiles of random size over three levels, a random
// dissolve of a fifth of them and a feathered linear sweep half way, so
// that every part of the tile pass runs; and the same shapes plain (no
// random sizes, no dissolve, no sweep) for what the tiles alone cost.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

#include <string>

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kShapeType = 1;
constexpr PF_ParamIndex kSizeRandom = 4;
constexpr PF_ParamIndex kDissolve = 7;
constexpr PF_ParamIndex kTransitionProgress = 10;
constexpr PF_ParamIndex kFeather = 11;
constexpr PF_ParamIndex kDirection = 12;

PF_Fixed fixed(double value)
{
    return static_cast<PF_Fixed>(value * 65536.0);
}

bool registerCases()
{
    const char *const shapes[] = {"Square", "Triangle"};
    for (int shape = 1; shape <= 2; ++shape) {
        for (const int depth : {8, 16}) {
            const std::string name = "TileMosaic_" + std::to_string(depth) + "bit_" + shapes[shape - 1];
            registerEffectCase(name + "_plain", QX_PLUGIN_DIR, "QX Tile Mosaic", depth,
                               [shape](Host::ParamModel &params) {
                                   params.setPopup(kShapeType, shape);
                                   params.setSlider(kFeather, 0);
                               });
            registerEffectCase(name + "_random_sweep", QX_PLUGIN_DIR, "QX Tile Mosaic", depth,
                               [shape](Host::ParamModel &params) {
                                   params.setPopup(kShapeType, shape);
                                   params.setFixedSlider(kSizeRandom, fixed(60));
                                   params.setFixedSlider(kDissolve, fixed(20));
                                   params.setFixedSlider(kTransitionProgress, fixed(50));
                                   params.setSlider(kFeather, 250);
                                   params.setAngle(kDirection, fixed(30));
                               });
        }
    }
    return true;
}

[[maybe_unused]] const bool registered = registerCases();

} // namespace
} // namespace Orvyn::Bench
