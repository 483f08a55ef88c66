// QX Frame Fit's renderer: the content layer placed inside a frame made
// from the frame layer (nine-slice, FrameMesh.hpp), on top of the frame or
// behind it, both drawn through one program in output pixels and blended
// as premultiplied colour.
//
// Without a frame or a content layer (the effect's state when it is
// applied) nothing is drawn: the frame is transparent.
#pragma once

#include "effects/generators/framefit/FrameFitLayout.hpp"
#include "effects/generators/framefit/FrameMesh.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Matrix4f.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"
#include "hostapi/hostapi.h"

#include <glbinding/gl/types.h>

#include <vector>

namespace Orvyn::FrameFit {

class FrameFitRender {
public:
    // No GL call: the program is built at its first use.
    FrameFitRender();

    FrameFitRender(const FrameFitRender &) = delete;
    FrameFitRender &operator=(const FrameFitRender &) = delete;

    // Checks out the frame layer, then the content layer, each uploaded
    // while it is checked out into a texture kept for it while its size
    // stays. A checkout or check-in the host refuses ends the render there
    // with nothing drawn (and no texture kept), and is its result; so does
    // an empty layer, with result 0.
    PF_Err render(const RenderFrame &frame);

    // Reads the value parameters at in_data's current time. Once the host
    // refuses one, nothing more is checked out and the rest read as a
    // cleared record (0). Returns the host's first error.
    PF_Err readParams(PF_InData &in_data);

    const FrameFitSettings &settings() const { return settings_; }

    struct Layer {
        gl::GLuint texture = 0;
        float multiplier16bit = 1.0f;
        Vector2f size;
    };
    // Draws frame and content, in the order "Content Order" says, into the
    // bound framebuffer of `view` pixels.
    void draw(const Layer &content, const Layer &frame, const Vector2f &view);

private:
    void drawStrip(const std::vector<FrameVertex> &strip, const Layer &layer, const Matrix4f &projection,
                   const Vector2f &view);
    void drawContent(const Layer &content, const Matrix4f &projection, const Vector2f &view);
    void drawFrame(const Layer &frame, const Matrix4f &projection, const Vector2f &view, const Rectf &frameRect);

    FrameFitSettings settings_;
    KeptTexture frameTexture_;
    KeptTexture contentTexture_;
    QuadObjects objects_; // the program, the vertex array and the strip's buffer
    std::vector<FrameVertex> strip_;
};

} // namespace Orvyn::FrameFit
