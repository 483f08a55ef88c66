// QX Shape Trail's renderer: the input layer cut by a shape, with a shadow
// or a stroke along the cut, repeated as a trail of up to 20 instances, each
// one step further moved, scaled, turned, resized and faded than the one
// before, laid over the input or over transparency in one pass.
//
// Sizes, offsets and "Shape Center" arrive in full-resolution layer pixels
// and are divided by the preview's horizontal downsample divisor, so a
// preview is the full frame made smaller; the centre is taken in whole
// full-size pixels first. The angles are used as they come.
#pragma once

#include "effects/generators/shapetrail/TrailInstances.hpp"
#include "effects/generators/shapetrail/TrailSettings.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "hostapi/hostapi.h"

#include <glbinding/gl/types.h>

namespace Orvyn::ShapeTrail {

class ShapeTrailRender {
public:
    // No GL call: the program and the quad are made at the first draw.
    ShapeTrailRender() = default;
    ~ShapeTrailRender() = default;

    ShapeTrailRender(const ShapeTrailRender &) = delete;
    ShapeTrailRender &operator=(const ShapeTrailRender &) = delete;

    // One frame: the parameters, then the pass.
    void render(const RenderFrame &frame);

    // Reads every parameter at in_data's current time, in index order. Once
    // the host refuses one, nothing more is checked out, and that parameter
    // and every later one read as a cleared record would: 0, off, and
    // transparent black. The render goes on with those (no instance, so the
    // background alone). A new "Shape Type" drops the program; a GL context
    // must be current.
    void readParams(PF_InData &in_data);

    // Makes the program for the current shape when there is none.
    void buildProgram();

    // Draws the trail into the bound framebuffer. `inputTexture` is the
    // uploaded input (host channel order), `viewSize` its width and height.
    // Without a shape (a value outside the menu's) nothing is drawn.
    void draw(gl::GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize);

private:
    void setShapeType(int shapeType);
    void setUniforms(OpenglShader &program, float multiplier16bit, const Vector2d &viewSize);

    TrailSettings settings_;
    QuadObjects quad_;
    TrailInstances instances_;
};

} // namespace Orvyn::ShapeTrail
