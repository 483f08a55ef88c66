// One effect of a built plug-in, set up and ready to render, as the effect
// tests drive it through the reference host.
#pragma once

#include "host/Host.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvyn::Testing {

// A command that returned `expected` with every suite, checkout and handle
// given back and no contract broken (no write outside an image or into row
// padding, no 16-bit channel above 32768).
#define EXPECT_COMMAND(record, expected)                                                           \
    do {                                                                                           \
        const ::Orvyn::Host::CommandRecord &r_ = (record);                                         \
        EXPECT_EQ(r_.returnCode, (expected)) << ::Orvyn::Host::describe(r_);                       \
        EXPECT_TRUE(r_.clean()) << ::Orvyn::Host::describe(r_);                                    \
    } while (false)

class EffectSession {
public:
    // Loads the plug-in named (display or match name) from `folder`, the
    // suite's plug-in folder by default, and runs global and parameter
    // set-up, expecting both to succeed cleanly.
    explicit EffectSession(const std::string &name, const std::string &folder = defaultFolder());

    Host::Effect &effect() { return *effect_; }
    Host::ParamModel &params() { return effect_->params(); }
    bool rendersSmart() const;

    // The index of the parameter declared with this name (the first, when
    // two share it); fails the test and returns -1 when there is none.
    PF_ParamIndex indexOf(const std::string &name) const;

    // One frame as the host renders this plug-in: RENDER, or SMART_PRE_RENDER
    // then SMART_RENDER (the pre-render's record when it fails).
    Host::CommandRecord render(Host::World &input, Host::World &output);

    static std::string defaultFolder();

private:
    std::unique_ptr<Host::Effect> effect_;
};

// Renders `input` into a new world of its size, expecting a clean 0.
std::unique_ptr<Host::World> renderClean(EffectSession &session, Host::World &input);

// How a test shrinks a full-size image to a preview's size.
enum class PreviewShrink {
    // As the host shrinks a layer (Host::downsampledCopy): each pixel the
    // mean of its block, in premultiplied colour.
    HostAverage,
    // Each pixel the full-size pixel at index i d + floor(d / 2) of its
    // block: the one an effect keys a preview pixel's picks on. Tests of
    // that keying shrink both the input and the full render so, and then
    // a preview equals the full render shrunk alike wherever the effect
    // only moves what it reads.
    KeptPixel,
};

// `world` at 1/`divisor` size, shrunk as `shrink` says, at its own depth.
std::unique_ptr<Host::World> shrinkForPreview(const Host::World &world, int divisor,
                                              PreviewShrink shrink = PreviewShrink::HostAverage);

// A preview of `input` at 1/`divisor` size, as the host renders one: the
// input shrunk (shrinkForPreview), rendered at that downsample, expecting a
// clean 0. The downsample is back at full size afterwards. A preview that
// is the full render made smaller equals the full render shrunk alike.
std::unique_ptr<Host::World> renderPreview(EffectSession &session, const Host::World &input, int divisor,
                                           PreviewShrink shrink = PreviewShrink::HostAverage);

} // namespace Orvyn::Testing
