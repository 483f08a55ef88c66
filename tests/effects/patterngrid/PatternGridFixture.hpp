// QX Pattern Grid loaded through the reference host, with its parameters
// by name and its output read as premultiplied colour.
#pragma once

#include "EffectSession.hpp"
#include "RgbaImage.hpp"
#include "TestImages.hpp"

#include "effects/generators/patterngrid/PatternGridParams.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Orvyn::Testing {

inline constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// A picture whose every pixel differs: red along x, green along y, and a
// transparent column that must never bleed into its neighbours.
std::unique_ptr<Host::World> gradientWorld(int width, int height);

// One pixel as premultiplied colour in 0..1.
Rgba premultipliedAt(const Host::World &world, int x, int y);

class PatternGridTest : public ::testing::Test {
protected:
    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }

    // Renders `input` into a new output of its size, expecting a clean 0.
    std::unique_ptr<Host::World> render(Host::World &input) { return renderClean(session_, input); }
    // A transparent input of this size, then the render.
    std::unique_ptr<Host::World> renderSize(int width, int height);
    Host::CommandRecord renderRecord(Host::World &input, Host::World &output)
    {
        return session_.render(input, output);
    }

    void setPercent(PF_ParamIndex index, double percent) { params().setFloatSlider(index, percent); }
    void setDegrees(PF_ParamIndex index, double degrees);
    // Shapes, or the content layer, with no sweep: "Affect Range" 0 with a
    // feather affects no cell.
    void unaffected();

    EffectSession session_{"QX Pattern Grid"};
};

} // namespace Orvyn::Testing
