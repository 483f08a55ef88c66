// QX Fill's renderer: a solid colour or a linear, radial or sweep gradient
// of 2 to 11 stops, blended onto the layer's opaque parts in one of six
// modes, in one full-layer pass.
//
// Points arrive in render pixels as the host reports them and are used as
// they come; "Radial Radius" is in full-resolution pixels and is divided by
// the preview's downsample divisor.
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
// instance's.
struct FillSettings {
    FillType type = FillType::Solid;
    BlendMode blend = BlendMode::Normal;
    Vector2d complexPoint; // linear: start; radial: centre; sweep: centre
    Vector2d extent;       // linear: end; radial: focal point
    double radius = 300.0; // render pixels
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
