// QX Neon at 1920 x 1080, 8 bits (the only depth it takes), with 10 and
// 100 strokes at each "Quality". The stroke pass loops over every stroke at
// every pixel of the frame whatever the quality; the quality shrinks the
// map the distance field is computed on by 1 to 4 in each direction.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

#include <string>

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kStrokeCount = 3;
constexpr PF_ParamIndex kQuality = 33;

bool registerCases()
{
    const char *const qualities[] = {"Extreme", "High", "Medium", "Low"};
    for (int quality = 1; quality <= 4; ++quality) {
        for (int strokes : {10, 100}) {
            registerEffectCase("Neon_8bit_" + std::string(qualities[quality - 1]) + "_" + std::to_string(strokes) +
                                   "Strokes",
                               QX_PLUGIN_DIR, "QX Neon", 8, [quality, strokes](Host::ParamModel &params) {
                                   params.setPopup(kQuality, quality);
                                   params.setSlider(kStrokeCount, strokes);
                               });
        }
    }
    return true;
}

[[maybe_unused]] const bool registered = registerCases();

} // namespace
} // namespace Orvyn::Bench
