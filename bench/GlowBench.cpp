// QX Glow at 1920 x 1080, 8 bits (the only depth the host hands it): each
// blend mode at the default "Size" (50 %) and at the largest (100 %), the
// other parameters at their defaults. "Size" only changes the levels'
// weights, so the two rows of a mode differ by how much of the frame the
// glow covers, not by the work the passes do; the modes differ by the one
// blend function.
#include "EffectBench.hpp"

#include "host/ParamModel.hpp"

#include <string>

namespace Orvyn::Bench {
namespace {

constexpr PF_ParamIndex kSize = 2;
constexpr PF_ParamIndex kBlendMode = 4;

bool registerCases()
{
    const char *const modes[] = {"Multiply", "Add", "Lighten", "Screen", "Overlay"};
    for (int mode = 1; mode <= 5; ++mode) {
        for (const double size : {50.0, 100.0}) {
            registerEffectCase("Glow_8bit_" + std::string(modes[mode - 1]) + "_size" +
                                   std::to_string(static_cast<int>(size)),
                               QX_PLUGIN_DIR, "QX Glow", 8, [mode, size](Host::ParamModel &params) {
                                   params.setFloatSlider(kSize, size);
                                   params.setPopup(kBlendMode, mode);
                               });
        }
    }
    return true;
}

[[maybe_unused]] const bool registered = registerCases();

} // namespace
} // namespace Orvyn::Bench
