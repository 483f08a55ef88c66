// What one command of an effect holds while it runs: its frame, the time
// and geometry it runs at, the worlds it renders, the parameter copies and
// layer pixels the plug-in checked out, and the worlds made for them.
//
// Each call into a plug-in has its own, so that one effect instance can be
// rendered on several threads at once; the host's callbacks find it through
// the frame made current on the calling thread. Nothing of it outlives the
// command.
#pragma once

#include "host/CommandFrame.hpp"
#include "host/CommandTime.hpp"
#include "hostapi/hostapi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Orvyn::Host {

class Effect;
class World;
struct CommandRecord;

// A checkout made in a smart pre-render, by checkout id.
struct LayerCheckout {
    PF_ParamIndex index;
    PF_RenderRequest request;
    CommandTime time;
};
using LayerCheckouts = std::map<A_long, LayerCheckout>;

// The full-resolution layer size and the preview downsample of a command.
struct LayerGeometry {
    int width = 640;
    int height = 480;
    PF_RationalScale downsampleX{1, 1};
    PF_RationalScale downsampleY{1, 1};
};

// Worlds made for layer parameters, kept while their command runs.
using LayerCopies = std::vector<std::unique_ptr<World>>;

struct CommandCall {
    CommandCall(Effect *effect, PF_Cmd command, const CommandTime &time, const LayerGeometry &geometry)
        : frame(effect, command), time(time), geometry(geometry)
    {
    }
    CommandCall(const CommandCall &) = delete;
    CommandCall &operator=(const CommandCall &) = delete;

    // A parameter copy handed out by checkout_param and not yet checked in.
    struct ParamCheckout {
        const PF_ParamDef *address;
        PF_ParamIndex index;
    };

    CommandFrame frame;
    const CommandTime time;
    const LayerGeometry geometry;

    // Renders: the input (params[0]) and the output world; the smart
    // render's output is handed out by checkout_output.
    World *input = nullptr;
    World *output = nullptr;

    // Smart pre-render: the checkouts it makes. Smart render: those of the
    // pre-render it follows, and the ones whose pixels are checked out now.
    LayerCheckouts layerCheckouts;
    // Worlds handed out by checkout_layer_pixels (stable addresses), and
    // how many times each checkout id is out now.
    std::map<A_long, PF_EffectWorld> layerPixels;
    std::map<A_long, int> layerPixelsOut;
    PF_EffectWorld smartOutput{};
    bool outputCheckedOut = false;

    std::vector<ParamCheckout> paramCheckouts;
    LayerCopies layerCopies;

    // Checks of the command's result the host makes before it keeps the
    // record (the out-data against the PiPL, for one).
    std::function<void(CommandRecord &, const PF_OutData &)> review;
};

} // namespace Orvyn::Host
