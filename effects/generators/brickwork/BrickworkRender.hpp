// "QX Brickwork": the layer as a wall of square toy bricks seen from above.
#pragma once

#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"

#include <cstdint>

namespace Orvyn::Brickwork {

// The brick edge in render pixels: "Brick Size" (whole pixels of the full
// picture) divided by the preview divisor, keeping the fraction, and never
// below one pixel. A preview is the full render made smaller: 13 at 1/2 is
// 6.5 preview pixels, so the seams fall where the full render's do divided
// by 2, where a whole 6 would drift half a pixel further every brick.
double brickEdge(std::uint32_t brickSize, A_long previewDivisor);

class BrickworkRender {
public:
    BrickworkRender();

    void render(const RenderFrame &frame);

    void readParams(PF_InData &in_data);
    void draw(gl::GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize);

    double edge() const { return edge_; }

private:
    QuadObjects quad_;
    // "Brick Size" as the parameter holds it: one the host will not hand
    // out keeps its last value, divided once per render.
    std::uint32_t brickSize_ = 30;
    double edge_ = 30;   // render pixels
    float divisor_ = 1;  // the preview's, 1 at full size
};

} // namespace Orvyn::Brickwork
