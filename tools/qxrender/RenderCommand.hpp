// `qxrender render`: an image through an effect, as the host would render
// one frame of a layer.
#pragma once

#include "Invocation.hpp"
#include "host/PluginLibrary.hpp"

#include <iosfwd>
#include <optional>

namespace Orvyn::Tools {

// The world format of a render: `requestedBits` (8, 16 or 32) when given,
// else 16 for a 16-bit image when the plug-in takes 16-bit worlds, else 8.
// The host hands 16-bit worlds only to plug-ins that declare deep colour
// and float worlds only to smart-render plug-ins that declare float
// colour; asking for more throws ToolError.
PF_PixelFormat renderFormat(const Host::PiPLInfo &pipl, std::optional<int> requestedBits, int imageBits);

// Reads the options (Invocation::arguments), renders and writes the output
// PNG; prints one line about it on `out`. Throws UsageError, ToolError and
// Host::HostError; the output file is then left as it was.
int runRender(const Invocation &invocation, std::ostream &out, std::ostream &err);

} // namespace Orvyn::Tools
