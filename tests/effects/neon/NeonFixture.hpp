// QX Neon loaded through the reference host, with its parameters by name,
// and what the tests read back from a rendered row: the bands.
#pragma once

#include "EffectSession.hpp"
#include "ImageCompare.hpp"
#include "OutputModel.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvyn::Testing {

inline constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// A layer opaque left of column `edge` and transparent from it on; every
// pixel's colour is `rgb`.
void fillHalfPlane(Host::World &world, int edge, const Host::PixelValue &rgb = {0, 200, 60, 40});

// One band along a row: the run of pixels with alpha above 0.
struct Band {
    int first = 0, last = 0; // columns
    double centre() const { return (first + last) / 2.0; }
    Host::PixelValue peak;   // the pixel of the run with the highest alpha
};
std::vector<Band> bandsAlongRow(const Host::World &image, int y);

class NeonTest : public ::testing::Test {
protected:
    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }
    PF_ParamIndex index(const std::string &name) const { return session_.indexOf(name); }

    // Renders `input` into a new output of its size, expecting success.
    std::unique_ptr<Host::World> render(Host::World &input);

    void setInt(const std::string &name, A_long value) { params().setSlider(index(name), value); }
    // A percentage slider in percent (16.16 underneath).
    void setPercent(const std::string &name, double percent);
    // The slider "Visibility" (its group has the same name, and comes first).
    void setVisibility(double percent);
    void setPopup(const std::string &name, A_long oneBased) { params().setPopup(index(name), oneBased); }
    void setColour(int number, A_u_char r, A_u_char g, A_u_char b);

    // Glow off, "Quality" "Extreme", "Smooth" 1: bands with hard-to-miss
    // edges at full resolution.
    void plainBands();

    EffectSession session_{"QX Neon"};
};

} // namespace Orvyn::Testing
