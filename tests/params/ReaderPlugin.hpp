// The parameter tests' plug-in: this test executable itself, registered with
// the reference host as an in-process plug-in. It declares one parameter of
// every type; its render, user-changed-parameter and update-parameters-UI
// commands run a body the test gives, with the command's real in-data and
// parameter array (and, for the render, this thread's GL context current).
#pragma once

#include "framework/plugin/CommandContext.hpp"
#include "host/Host.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Orvyn::ParamsTesting {

// The parameters, by index (0 is the input layer).
enum ReaderParam : PF_ParamIndex {
    kInput = 0,
    kSlider,       // integer slider
    kFixedSlider,  // 16.16 slider
    kFloatSlider,  // float slider
    kAngle,
    kCheckbox,
    kColor,
    kPoint,        // default (25%, 75%) of the layer
    kPopup,        // "First|Second|Third"
    kLayer,        // default none
    kGroupStart,
    kControl,      // no data: a drawn control
    kHiddenSlider, // integer slider declared invisible
    kGroupEnd,
    kParamCount
};

using Body = std::function<void(const CommandContext &)>;

// The effect of the in-process plug-in, set up once per process.
Host::Effect &readerEffect();

// The last integer a body raised (the command then returned 516).
std::optional<int> lastRaised();

// A fresh parameter list (every value at its default, visibility as
// declared), no injected failures, time 0 and no downsample before each
// test.
class ReaderPluginTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Host::Effect &effect() { return readerEffect(); }
    Host::ParamModel &params() { return readerEffect().params(); }

    // Runs `body` inside a render of `input` into `output`.
    Host::CommandRecord render(Host::World &input, Host::World &output, const Body &body);
    // The same with a small 8-bit input and output.
    Host::CommandRecord render(const Body &body);
    // Runs `body` inside a user-changed-parameter command.
    Host::CommandRecord userChanged(const Body &body);
};

// A command that returned `expected` with every suite, checkout, handle,
// effect handle and stream given back and no contract broken.
#define EXPECT_COMMAND(record, expected)                                                           \
    do {                                                                                           \
        const ::Orvyn::Host::CommandRecord &r_ = (record);                                         \
        EXPECT_EQ(r_.returnCode, (expected)) << ::Orvyn::Host::describe(r_);                       \
        EXPECT_TRUE(r_.clean()) << ::Orvyn::Host::describe(r_);                                    \
    } while (false)

} // namespace Orvyn::ParamsTesting
