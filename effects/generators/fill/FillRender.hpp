// QX Fill's renderer: a solid colour or a linear, radial or sweep gradient
// of 2 to 11 stops, blended onto the layer's opaque parts in one of six
// modes, in one full-layer pass.
//
// The points and "Radial Radius" arrive in full-size layer pixels at every
// preview resolution; the pass divides them by the preview's downsample
// divisor, so a preview is the full frame made smaller.
#pragma once

#include "effects/generators/fill/ColorStops.hpp"
#include "effects/generators/fill/FillShaders.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "hostapi/hostapi.h"

#include <glbinding/gl/types.h>

namespace Orvyn::Fill {

// The parameters as the pass uses them. Each starts at its parameter's
// default, so a parameter the host will not hand out reads as a fresh
// instance's. Points and the radius stay in full-size pixels, as the
// parameters hold them: one the host will not hand out keeps its value and
// is still divided once.
struct FillSettings {
    FillType type = FillType::Solid;
    BlendMode blend = BlendMode::Normal;
    Vector2d complexPoint; // linear: start; radial: centre; sweep: centre
    Vector2d extent;       // linear: end; radial: focal point
    double radius = 300.0; // full-size pixels
    double divisor = 1.0;  // the preview's: render pixels are full-size ones / divisor
    ColorStops stops;
};

class FillRender {
public:
    // No GL call: the program and the quad are made at the first draw.
    FillRender() = default;

    FillRender(const FillRender &) = delete;
    FillRender &operator=(const FillRender &) = delete;

    void render(const RenderFrame &frame);

    // Reads the parameters at in_data's current time and rebuilds the stops.
    void readParams(PF_InData &in_data);

    // Draws the fill over `inputTexture` into the bound layer.
    void draw(gl::GLuint inputTexture, float multiplier16bit);

    const FillSettings &settings() const { return settings_; }

private:
    void buildProgram();

    FillSettings settings_;
    QuadObjects quad_;
    // What the current program was generated for; -1 before the first.
    int programType_ = -1;
    int programBlend_ = -1;
};

} // namespace Orvyn::Fill
