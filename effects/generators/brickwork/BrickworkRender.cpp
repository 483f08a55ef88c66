/*
 * Draws the brick wall in one full-frame pass. The brick size is read in full-size pixels, turned
 * into an edge in render pixels, and passed to the shader as the number of bricks across and down:
 * a 1000 pixel width with an edge of 30 gives 33.33, leaving a partial brick at the side.
 */
#include "effects/generators/brickwork/BrickworkRender.hpp"

#include "effects/generators/brickwork/BrickworkShaders.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>

using namespace gl;

namespace Orvyn::Brickwork {

double brickEdge(std::uint32_t brickSize, A_long previewDivisor)
{
    const auto divisor = static_cast<double>(std::max<A_long>(previewDivisor, 1));
    // The floor of one pixel also keeps the grid division in draw away from zero.
    return std::max(brickSize / divisor, 1.0);
}

BrickworkRender::BrickworkRender()
{
    quad_.program = makeFullFrameQuadProgram(brickworkFragmentSource());
}

void BrickworkRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.inputTexture, frame.multiplier16bit(), frame.size());
}

void BrickworkRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    // The lower bound is applied before the cast, as a negative size would wrap to a huge unsigned
    // one.
    if (int size = 0; readIntParam(in_data, unused, 1, size))
        brickSize_ = static_cast<std::uint32_t>(std::max(size, 1));
    const A_long divisor = downsampleDivisor(in_data);
    divisor_ = static_cast<float>(divisor);
    // Recomputed even when the size could not be read, so the kept size still follows a changed
    // preview divisor.
    edge_ = Brickwork::brickEdge(brickSize_, divisor);
}

void BrickworkRender::draw(GLuint inputTexture, float multiplier16bit, const Vector2d &viewSize)
{
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    program.setUniform2f("viewPort", viewSize);
    program.setUniform1f("previewDivisor", divisor_);
    // Bricks across and down, not necessarily whole.
    program.setUniform2f("gridRes", static_cast<float>(viewSize.x / edge_), static_cast<float>(viewSize.y / edge_));
    quad_.draw();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::Brickwork
