// Driving the pass-through test plug-ins through the reference host, test
// images, and the CPU model of what a render through the framework gives.
#pragma once

#include "EffectSession.hpp"
#include "OutputModel.hpp"
#include "PassThroughProtocol.h"
#include "TestImages.hpp"
#include "host/Host.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvyn::Testing {

enum class Variant {
    Plain, // RENDER, 8-bit
    Deep,  // RENDER, pixel format from the host: 8 or 16 bits
    Smart, // SMART_PRE_RENDER and SMART_RENDER, 8, 16 or 32 bits
    Depth, // RENDER, 8-bit, a depth buffer with its layer
};
const char *matchName(Variant variant);
std::string describe(PF_PixelFormat format);

// An effect of the variant's plug-in with global and parameter set-up done.
std::unique_ptr<Host::Effect> setUpPassThrough(Variant variant);

// One render as the plug-in renders: RENDER, or a smart pre-render followed
// by the smart render, whose record is returned (a failed pre-render's
// record when it fails).
Host::CommandRecord renderThrough(Host::Effect &effect, Host::World &input, Host::World &output);

// The private command of PassThroughProtocol.h.
PassThroughProbe report(Host::Effect &effect);
void failNextPass(Host::Effect &effect);
void resultOfNextPass(Host::Effect &effect, PF_Err result);
void captureNextInput(Host::Effect &effect, std::vector<float> &texels);
// From now on every pass also reports a layer it did not find cleared.
void checkLayerCleared(Host::Effect &effect);

// The output pixel a render of the pass-through gives for host pixel `in`:
// straight colour premultiplied into 8-bit layers, un-premultiplied by the
// output quad, scaled back to the host's range and read back.
Host::PixelValue expectedPixel(const Host::PixelValue &in, PF_PixelFormat format);
// Every pixel within both worlds' sizes as the model says, within one step;
// every output pixel outside the input's size equal to `outside`.
::testing::AssertionResult matchesModel(const Host::World &input, const Host::World &output,
                                        const std::optional<Host::PixelValue> &outside = std::nullopt);

#define EXPECT_RENDER EXPECT_COMMAND

} // namespace Orvyn::Testing
