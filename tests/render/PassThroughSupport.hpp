// Driving the pass-through test plug-ins through the reference host, test
// images, and the CPU model of what a render through the framework gives.
#pragma once

#include "PassThroughProtocol.h"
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
void captureNextInput(Host::Effect &effect, std::vector<float> &texels);

// An image with no symmetry: every pixel differs from its mirror images
// across both axes. It holds transparent pixels with colour, opaque ones,
// full white and black, and, in float, channels below 0 and above 1.
void fillTestImage(Host::World &world, unsigned seed = 1);

// The output pixel a render of the pass-through gives for host pixel `in`:
// straight colour premultiplied into 8-bit layers, un-premultiplied by the
// output quad, scaled back to the host's range and read back.
Host::PixelValue expectedPixel(const Host::PixelValue &in, PF_PixelFormat format);
// One step of the 8-bit render target in the format's channel scale.
double outputStep(PF_PixelFormat format);

// Every pixel within both worlds' sizes as the model says, within one step;
// every output pixel outside the input's size equal to `outside`.
::testing::AssertionResult matchesModel(const Host::World &input, const Host::World &output,
                                        const std::optional<Host::PixelValue> &outside = std::nullopt);

// A command that returned `expected` with every suite, checkout and handle
// given back and no contract broken (no write outside an image or into row
// padding, no 16-bit channel above 32768).
#define EXPECT_RENDER(record, expected)                                                            \
    do {                                                                                           \
        const ::Orvyn::Host::CommandRecord &r_ = (record);                                         \
        EXPECT_EQ(r_.returnCode, (expected)) << ::Orvyn::Host::describe(r_);                       \
        EXPECT_TRUE(r_.clean()) << ::Orvyn::Host::describe(r_);                                    \
    } while (false)

} // namespace Orvyn::Testing
