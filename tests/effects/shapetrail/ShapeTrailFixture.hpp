// QX Shape Trail loaded through the reference host, with the trail model's
// settings written into its parameters and frames compared on premultiplied
// colour.
#pragma once

#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "ShapeModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Orvyn::Testing {

inline constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// A world's pixels as straight colour in 0..1.
RgbaImage straightImage(const Host::World &world);
// The same, premultiplied: what a frame of the world itself compares with.
RgbaImage premultipliedImage(const Host::World &world);

// Opaque colour ramps, with a two-column band of transparent white that
// must never bleed into its neighbours and a strip at half alpha.
std::unique_ptr<Host::World> gradientWorld(int width, int height);

// The output against a premultiplied model, channel by channel within
// `tolerance`.
::testing::AssertionResult matchesPremultiplied(const Host::World &output, const RgbaImage &model,
                                                double tolerance);

class ShapeTrailTest : public ::testing::Test {
protected:
    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }

    // Every parameter as the model says, as the host sends it to a render at
    // 1/den size: sizes, steps and the centre in full-size pixels, `den`
    // times the model's render pixels.
    void configure(const TrailModel &model, int den = 1);

    // Renders `input` into a new output of its size, expecting a clean 0.
    std::unique_ptr<Host::World> render(Host::World &input);
    Host::CommandRecord renderRecord(Host::World &input, Host::World &output)
    {
        return session_.render(input, output);
    }

    EffectSession session_{"QX Shape Trail"};
};

} // namespace Orvyn::Testing
