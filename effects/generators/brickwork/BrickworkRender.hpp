// "QX Brickwork": the layer as a wall of square toy bricks seen from above.
#pragma once

#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"

#include <cstdint>

namespace Orvyn::Brickwork {

// The brick edge in render pixels: "Brick Size" (whole pixels of the full
// picture) divided by the preview divisor with the remainder dropped, and
// never below one pixel.
std::uint32_t brickEdge(std::uint32_t brickSize, A_long previewDivisor);

class BrickworkRender {
public:
    BrickworkRender();

    void render(const RenderFrame &frame);

    void readParams(PF_InData &in_data);
    void draw(gl::GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize);

    std::uint32_t edge() const { return edge_; }

private:
    QuadObjects quad_;
    // "Brick Size" as the parameter holds it: one the host will not hand
    // out keeps its last value, divided once per render.
    std::uint32_t brickSize_ = 30;
    std::uint32_t edge_ = 30;
};

} // namespace Orvyn::Brickwork
