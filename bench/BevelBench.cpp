// QX 3D Bevel at 1920 x 1080, 8 bits (the only depth it takes), at each
// "Quality": the map the distance field is computed on shrinks by 1, 2 and
// 3 in each direction. "Bevel End" 100 (the default) asks for seven
// levels of jump flooding at High; "Smooth" 10 adds the blur of the height
// map, and the Golden map the heaviest lighting pass.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

#include <string>

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kSmooth = 7;
constexpr PF_ParamIndex kMapType = 14;
constexpr PF_ParamIndex kQuality = 22;

bool registerCases()
{
    const char *const qualities[] = {"High", "Medium", "Low"};
    for (int quality = 1; quality <= 3; ++quality) {
        const std::string name = qualities[quality - 1];
        registerEffectCase("Bevel3D_8bit_" + name, QX_PLUGIN_DIR, "QX 3D Bevel", 8,
                           [quality](Host::ParamModel &params) { params.setPopup(kQuality, quality); });
        registerEffectCase("Bevel3D_8bit_" + name + "_Smooth10_Golden", QX_PLUGIN_DIR, "QX 3D Bevel", 8,
                           [quality](Host::ParamModel &params) {
                               params.setPopup(kQuality, quality);
                               params.setSlider(kSmooth, 10);
                               params.setPopup(kMapType, 3);
                           });
    }
    return true;
}

[[maybe_unused]] const bool registered = registerCases();

} // namespace
} // namespace Orvyn::Bench
