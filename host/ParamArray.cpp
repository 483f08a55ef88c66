// The parameter array of a command and the worlds its layer parameters
// hand out: no pixels, the render's input as it stands, or a copy of an
// image at the preview downsample and the input's depth.
#include "host/Effect.hpp"

#include "host/WorldResample.hpp"

namespace Orvyn::Host {

PF_EffectWorld Effect::layerWorld(const CommandCall &call, PF_ParamIndex index, A_long defaultLayer,
                                  LayerCopies &copies) const
{
    PF_EffectWorld world{};
    World *input = call.input != nullptr ? call.input : inputLayer_;
    const std::optional<PF_Err> refusal = injection_.layerPixelRefusal(index);
    World *chosen = nullptr;
    PF_RationalScale scaleX{1, 1};
    PF_RationalScale scaleY{1, 1};
    const LayerChoice choice = params_.at(index).layer();
    switch (choice) {
    case LayerChoice::None:
        break;
    case LayerChoice::Input:
        chosen = input;
        break;
    case LayerChoice::Image:
        chosen = params_.at(index).layerImage();
        scaleX = call.geometry.downsampleX;
        scaleY = call.geometry.downsampleY;
        break;
    }
    if (chosen != nullptr) {
        if (choice == LayerChoice::Input && !refusal) {
            world = *chosen->def();
        } else {
            // The input needs a copy only to carry a refusal of its own; the
            // render's params[0] keeps its pixels.
            const PF_PixelFormat format = input != nullptr ? input->format() : PF_PixelFormat_ARGB32;
            auto copy = downsampledCopy(*chosen, scaleX, scaleY, format);
            if (refusal)
                copy->refusePixelData(*refusal);
            world = *copy->def();
            copies.push_back(std::move(copy));
        }
    }
    world.default_layer = defaultLayer;
    return world;
}

Effect::ParamArray Effect::makeParamArray(CommandCall &call) const
{
    ParamArray array;
    array.defs.reserve(params_.size());
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const auto index = static_cast<PF_ParamIndex>(i);
        PF_ParamDef def = params_.valueAt(index, call.time, call.geometry.width, call.geometry.height);
        if (def.param_type == PF_Param_LAYER)
            def.u.ld = layerWorld(call, index, params_.at(index).declared().u.ld.default_layer, array.layerCopies);
        array.defs.push_back(def);
    }
    for (auto &def : array.defs)
        array.pointers.push_back(&def);
    return array;
}

} // namespace Orvyn::Host
