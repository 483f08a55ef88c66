// QX 3D Bevel loaded through the reference host, with its parameters by
// name and the shapes the tests render.
#pragma once

#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvyn::Testing {

inline constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

class BevelTest : public ::testing::Test {
protected:
    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }
    PF_ParamIndex index(const std::string &name) const { return session_.indexOf(name); }

    // Renders `input` into a new output of its size, expecting success.
    std::unique_ptr<Host::World> render(Host::World &input);

    void setFloat(const std::string &name, double value) { params().setFloatSlider(index(name), value); }
    void setPopup(const std::string &name, A_long oneBased) { params().setPopup(index(name), oneBased); }
    void setColour(const std::string &name, A_u_char r, A_u_char g, A_u_char b)
    {
        params().setColor(index(name), PF_Pixel{255, r, g, b});
    }
    // In full-resolution layer pixels.
    void setPoint(const std::string &name, double x, double y);
    // Both lights at intensity 0: the ambient term alone.
    void lightsOff();

    EffectSession session_{"QX 3D Bevel"};
};

} // namespace Orvyn::Testing
